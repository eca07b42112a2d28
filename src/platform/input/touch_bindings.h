#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/key.h"

namespace mc {

// Desktop stand-ins for the on-screen controls, by axis and button name.
// File form: {"axes": {"Horizontal": {"negative": ["A", "LeftArrow"], "positive": "D"}},
//             "buttons": {"Jump": "Space", "Fire": ["Mouse0", "LeftControl"]}}
struct TouchBindings {
  struct Axis {
    std::vector<Key> negative, positive;
  };
  struct Button {
    std::vector<Key> keys;
    std::vector<int> mouseButtons;  // "Mouse0" .. "Mouse2"
  };

  std::map<std::string, Axis, std::less<>> axes;
  std::map<std::string, Button, std::less<>> buttons;

  // Nothing on bad data, with `error` as `file: json.path: what was expected`.
  static std::optional<TouchBindings> load(const std::string& file, std::string& error);
  static std::optional<TouchBindings> parse(const nlohmann::json& j, const std::string& file,
                                            std::string& error);
};

}  // namespace mc

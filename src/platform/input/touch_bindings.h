#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace mc {

// The controller's buttons and triggers that can press a kit button; Back and Start stay the
// back key.
enum class PadButton {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
};

// "A", "LeftShoulder", "RightTrigger", ...; nothing for another name.
std::optional<PadButton> padButtonFromName(std::string_view name);

// Desktop stand-ins for the on-screen controls, by axis and button name, and what the engine
// offers for them: which kit button each controller button presses, and which buttons the
// options overlay lets the player rebind (in the order it lists them).
// File form: {"axes": {"Horizontal": {"negative": ["A", "LeftArrow"], "positive": "D"}},
//             "buttons": {"Jump": "Space", "Fire": ["Mouse0", "LeftControl"]},
//             "controller": {"A": "Jump", "RightTrigger": "Fire"},
//             "rebindable": ["Jump", "Fire"]}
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
  std::map<PadButton, std::string> controller;
  std::vector<std::string> rebindable;

  // The kit button that controller button presses; empty when it presses none.
  const std::string& controllerButton(PadButton pad) const;

  // Nothing on bad data, with `error` as `file: json.path: what was expected`.
  static std::optional<TouchBindings> load(const std::string& file, std::string& error);
  static std::optional<TouchBindings> parse(const nlohmann::json& j, const std::string& file,
                                            std::string& error);
};

}  // namespace mc

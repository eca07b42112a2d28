#pragma once

#include <string>
#include <string_view>

namespace mc {

// What a caller learns about the state a layer plays.
struct StateInfo {
  const std::string* name = nullptr;  // null when the layer plays nothing (no controller)
  float normalizedTime = 0;           // 1.0 = one full play; keeps growing past the end
  float length = 0;                   // clip seconds
  float speed = 1;                    // state speed times its speed parameter
  bool loop = false;

  bool isName(std::string_view stateName) const { return name && *name == stateName; }
  const std::string& stateName() const {
    static const std::string none;
    return name ? *name : none;
  }
};

}  // namespace mc

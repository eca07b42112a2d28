#pragma once

#include <string>

namespace mc {

// Where the ad network client places a banner on screen; the values are stored in scene data.
enum class AdPosition : int {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// The value name ("Top", "TopRight", ...), as log lines show it.
std::string adPositionName(AdPosition position);

}  // namespace mc

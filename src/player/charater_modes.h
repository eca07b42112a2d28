#pragma once

#include <cstdint>

namespace mc {

// Movement mode of the robot and the dragon; stored in scenes as its integer value.
enum class CharaterModes : int32_t { Adventure = 0, Combat = 1 };

}  // namespace mc

#pragma once

#include <cstdint>

#include "platform/core/record.h"

namespace mc {

// One entry of the level table: the kills still to make, the time to survive, or free mode.
// A target of 0 or less is no target. Read from scene data as an object of optional keys,
// e.g. {"TargetTime": 60, "freemode": false}.
struct Level {
  MC_RECORD(Level);
  int32_t TargetTrafficCarsKills = 0;
  int32_t TargetPoliceKills = 0;
  int32_t TargetRobotKills = 0;
  float TargetTime = 0;
  bool freemode = false;

  bool operator==(const Level&) const = default;
};

}  // namespace mc

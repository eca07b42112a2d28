#pragma once

#include <string>

#include "platform/core/record.h"

namespace mc {

// Navigation-agent values for one form of an enemy robot (scene data; the agent keeps its own
// settings in both forms). Read as an object of optional keys, e.g. {"name": "car", "speed": 8}.
struct NavAgentProperty {
  MC_RECORD(NavAgentProperty);
  std::string name;
  float height = 0;
  float radius = 0;
  float speed = 0;
  float angularspeed = 0;
  float StoppingDistance = 0;
  float CapsuleRadius = 0;
  float CapsuleHeight = 0;

  bool operator==(const NavAgentProperty&) const = default;
};

}  // namespace mc

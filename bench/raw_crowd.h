#pragma once

#include <recastnavigation/DetourCrowd.h>

#include <cstring>
#include <memory>

// A DetourCrowd set up the way the navigation layer sets up its own: the benches' raw floor.
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using RawCrowd = std::unique_ptr<dtCrowd, CrowdDeleter>;

// An agent's crowd settings as the layer derives them from a NavAgent's size and speeds.
inline dtCrowdAgentParams rawAgentParams(float radius, float height, float maxAcceleration,
                                         float maxSpeed) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = maxAcceleration;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  return p;
}

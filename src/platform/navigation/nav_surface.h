#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace mc {

// Builds the navigation mesh from the registered geometry providers when the scene loads
// (awake, so agents find it at their start) and whenever build() is called.
class NavSurface : public Component {
  MC_COMPONENT(NavSurface)
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int32_t layers = -1;  // object layers whose boxes count, one bit per layer

  void awake();
  void onDestroy();

  // False (and logged) when the geometry yields no walkable mesh.
  bool build();

 private:
  int64_t build_ = 0;  // the layer's build count when this surface built; 0: none
};

}  // namespace mc

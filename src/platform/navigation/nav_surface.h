#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/navigation/nav_box.h"
#include "platform/navigation/nav_build_settings.h"

#include "platform/core/component.h"

namespace mc {

// Builds the navigation mesh from the registered geometry providers when the scene loads
// (awake, so agents find it at their start) and whenever build() is called. With `meshAsset`
// set it loads that committed mesh instead (tools/make_navmesh writes it), as long as the mesh
// was built from the same settings and geometry; otherwise it says so and builds.
class NavSurface : public Component {
  MC_COMPONENT(NavSurface)
 public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int32_t layers = -1;    // object layers whose boxes count, one bit per layer
  std::string meshAsset;  // ASSETS/meshAsset.navmesh; empty: always build

  void awake();
  void onDestroy();

  // False (and logged) when the geometry yields no walkable mesh.
  bool build();
  // What a build of this surface starts from: its settings and the boxes of its layers.
  void inputs(NavBuildSettings& settings, std::vector<NavBox>& boxes);

 private:
  bool loadAsset(const NavBuildSettings& settings, const std::vector<NavBox>& boxes, bool& built);
  int64_t build_ = 0;  // the layer's build count when this surface built; 0: none
};

}  // namespace mc

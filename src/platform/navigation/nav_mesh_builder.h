#pragma once

#include <string>
#include <vector>

#include "platform/navigation/detour_handles.h"
#include "platform/navigation/nav_box.h"
#include "platform/navigation/nav_build_settings.h"

namespace mc {

// Builds a single-tile Detour mesh from solid boxes with Recast.
class NavMeshBuilder {
 public:
  // Null, with `error` saying which step failed, when the geometry yields no walkable mesh.
  static NavMeshHandle build(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
                             std::string& error);
};

}  // namespace mc

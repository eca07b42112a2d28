#pragma once

#include <cstdint>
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
  // The tile's bytes, as Detour stores them: what a committed mesh asset holds.
  static bool buildData(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
                        std::vector<uint8_t>& out, std::string& error);
  // A mesh from tile bytes that buildData made; null when Detour refuses them.
  static NavMeshHandle load(const std::vector<uint8_t>& data, std::string& error);
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/navigation/nav_box.h"
#include "platform/navigation/nav_build_settings.h"

namespace mc {

// A navigation mesh built ahead of time and committed beside the scene (tools/make_navmesh):
// the tile's bytes with the key of the input they were built from, so that a scene whose
// geometry or settings changed since builds its mesh again rather than use a stale one.
struct NavMeshAsset {
  uint64_t key = 0;
  std::vector<uint8_t> tile;

  // Of the settings and every box, in order.
  static uint64_t keyOf(const NavBuildSettings& settings, const std::vector<NavBox>& boxes);
  // ASSETS/NAME.navmesh; false with `why` when the name is not a plain relative asset name.
  static bool pathOf(const std::string& assetsDir, const std::string& name, std::string& path,
                     std::string& why);

  // False with `why` when the file is missing, not one of these or damaged.
  bool read(const std::string& path, std::string& why);
  bool write(const std::string& path, std::string& why) const;
};

}  // namespace mc

/*
 * Gathers boxes and settings and gives the world's NavigationWorld a mesh made from them, either
 * loaded from the asset or built on the spot. The asset is used when its key matches the present
 * input; otherwise a warning is logged and the build runs. build_ remembers which build was this
 * surface's own, so that onDestroy can tell whether to clear it.
 */
#include "platform/navigation/nav_surface.h"

#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_asset.h"
#include "platform/navigation/navigation_world.h"

namespace mc {

MC_REFLECT(NavSurface) {
  t.field("agentRadius", &NavSurface::agentRadius)
      .field("agentHeight", &NavSurface::agentHeight)
      .field("maxClimb", &NavSurface::maxClimb)
      .field("maxSlope", &NavSurface::maxSlope)
      .field("cellSize", &NavSurface::cellSize)
      .field("cellHeight", &NavSurface::cellHeight)
      .field("layers", &NavSurface::layers)
      .field("meshAsset", &NavSurface::meshAsset)
      .method("Build", &NavSurface::build);
}

void NavSurface::awake() {
  build();
}

void NavSurface::onDestroy() {
  auto* nav = world().findSystem<NavigationWorld>();
  // Clears the mesh while it is still this surface's: if build_ is 3 and the count has since moved
  // to 4, the newer mesh stays.
  if (nav && build_ != 0 && nav->buildCount() == build_) nav->clear();
}

void NavSurface::inputs(NavBuildSettings& settings, std::vector<NavBox>& boxes) {
  boxes.clear();
  NavGeometry::collect(world(), boxes);
  // Layers outside 0..31 never match, as no mask bit stands for them.
  std::erase_if(boxes, [this](const NavBox& b) {
    // The range test must come before the shift, which is undefined for 32 and more. With layers =
    // 5 the boxes of layers 0 and 2 stay; -1 keeps 0 to 31.
    return b.layer < 0 || b.layer > 31 || (static_cast<uint32_t>(layers) & (1u << b.layer)) == 0;
  });
  // Filled by position, so the order must follow the fields of NavBuildSettings.
  settings = {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight};
}

bool NavSurface::build() {
  NavBuildSettings settings;
  std::vector<NavBox> boxes;
  inputs(settings, boxes);
  auto& nav = world().system<NavigationWorld>();
  bool built = false;
  // A matching asset that the NavigationWorld refuses still counts as used: `built` is then false
  // and no build is tried.
  if (meshAsset.empty() || !loadAsset(settings, boxes, built))
    built = nav.build(settings, boxes, &object());
  build_ = built ? nav.buildCount() : 0;
  return built;
}

// True when the asset was used (`built` says whether the layer took it).
bool NavSurface::loadAsset(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
                           bool& built) {
  std::string path, why;
  NavMeshAsset asset;
  if (!NavMeshAsset::pathOf(world().settings().assetsDir, meshAsset, path, why) ||
      !asset.read(path, why)) {
    world().log().warning("Navigation mesh " + meshAsset + " not loaded (" + why + "); building it",
                          &object());
    return false;
  }
  // Compared after the layer filter, so a changed mask matters when it changes which boxes are
  // left.
  if (asset.key != NavMeshAsset::keyOf(settings, boxes)) {
    world().log().warning(
        "Navigation mesh " + meshAsset + " was built from other geometry or settings; building it",
        &object());
    return false;
  }
  built = world().system<NavigationWorld>().load(settings, asset.tile, &object());
  return true;
}

}  // namespace mc

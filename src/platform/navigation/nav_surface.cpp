#include "platform/navigation/nav_surface.h"

#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_geometry.h"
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
      .method("Build", &NavSurface::build);
}

void NavSurface::awake() {
  build();
}

void NavSurface::onDestroy() {
  auto* nav = world().findSystem<NavigationWorld>();
  if (nav && build_ != 0 && nav->buildCount() == build_) nav->clear();
}

bool NavSurface::build() {
  std::vector<NavBox> boxes;
  NavGeometry::collect(world(), boxes);
  // Layers outside 0..31 never match, as no mask bit stands for them.
  std::erase_if(boxes, [this](const NavBox& b) {
    return b.layer < 0 || b.layer > 31 || (static_cast<uint32_t>(layers) & (1u << b.layer)) == 0;
  });
  const NavBuildSettings settings{agentRadius, agentHeight, maxClimb,
                                  maxSlope,    cellSize,    cellHeight};
  auto& nav = world().system<NavigationWorld>();
  const bool built = nav.build(settings, boxes, &object());
  build_ = built ? nav.buildCount() : 0;
  return built;
}

}  // namespace mc

/*
 * Looks up the hover state kept as a system of the world.
 */
#include "platform/ui/ui_hover.h"

#include "platform/core/world.h"

namespace mc {

UiHover& UiHover::of(World& world) {
  return world.system<UiHover>();
}

}  // namespace mc

/*
 * Adds the focus to the world's NavigationWorld when enabled and removes it through nav_ when
 * disabled or destroyed, doing nothing while nav_ is null.
 */
#include "platform/navigation/nav_focus.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_world.h"

namespace mc {

MC_REFLECT(NavFocus) {
  t.field("fullRadius", &NavFocus::fullRadius).field("reducedRadius", &NavFocus::reducedRadius);
}

void NavFocus::onEnable() {
  world().system<NavigationWorld>().add(*this);
}

void NavFocus::onDisable() {
  if (nav_) nav_->remove(*this);
}

void NavFocus::onDestroy() {
  if (nav_) nav_->remove(*this);
}

}  // namespace mc

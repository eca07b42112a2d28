/*
 * Adds the obstacle to the world's NavigationWorld when enabled and removes it through nav_ when
 * disabled or destroyed, doing nothing while nav_ is null.
 */
#include "platform/navigation/nav_obstacle.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation_world.h"

namespace mc {

MC_REFLECT(NavObstacle) {
  t.field("radius", &NavObstacle::radius).field("height", &NavObstacle::height);
}

void NavObstacle::onEnable() {
  world().system<NavigationWorld>().add(*this);
}

void NavObstacle::onDisable() {
  if (nav_) nav_->remove(*this);
}

void NavObstacle::onDestroy() {
  if (nav_) nav_->remove(*this);
}

}  // namespace mc

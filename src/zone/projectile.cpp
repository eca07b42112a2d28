/*
 * Counts a lifetime down frame by frame; the first update that finds it used up destroys the
 * object.
 */
#include "zone/projectile.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc::zone {

MC_REFLECT_AS(Projectile, "ZoneProjectile") {}

void Projectile::start() {
  timer_ = kLifeTime;
}

void Projectile::update() {
  if (timer_ > 0)
    timer_ -= time().deltaTime;
  else
    world().destroy(object());
}

}  // namespace mc::zone

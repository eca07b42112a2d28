/*
 * Exposes the enemy's zone data to reflection; Game::start fills floor and zone, and
 * Game::lateUpdate reads the sighting flag.
 */
#include "zone/enemy_controller.h"

#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "zone/zone.h"

namespace mc::zone {

MC_REFLECT(EnemyController) {
  t.field("floorPlane", &EnemyController::floorPlane)
      .field("currentZone", &EnemyController::currentZone)
      .field("playerSighted", &EnemyController::playerSighted);
}

}  // namespace mc::zone

/*
 * Fires rockets from a ring of spawn points while the primary pointer is held. update gathers
 * frame time in nextFire and calls Shoot once it exceeds delay; Shoot clears it, launches a copy
 * and moves rocketIndex on. The index therefore rests one past the point just used and is wrapped
 * before the next shot.
 */
#include "enemies/turret_controller.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

namespace mc {

MC_REFLECT(TurretController) {
  t.field("rocket", &TurretController::rocket)
      .field("rocketSpawn", &TurretController::rocketSpawn)
      .field("rocketSpeed", &TurretController::rocketSpeed)
      .field("delay", &TurretController::delay)
      .field("nextFire", &TurretController::nextFire)
      .field("rocketIndex", &TurretController::rocketIndex);
}

void TurretController::update() {
  // Time also gathers while the pointer is up, so the first press after a long enough wait fires
  // at once.
  nextFire += time().deltaTime;
  if (Input::of(world()).getPrimaryPointer() && delay < nextFire) {
    // After the shot from point 15 the index is 16 and returns to 0, so points listed beyond the
    // first 16 get no turn in this cycle.
    if (rocketIndex == kSpawnPointCount) rocketIndex = 0;
    Shoot();
    log().info(std::to_string(rocketIndex), &object());
  }
}

void TurretController::Shoot() {
  nextFire = 0;
  // The spawn points are checked at load; an index set out of range from outside starts over.
  if (rocketIndex < 0 || rocketIndex >= static_cast<int>(rocketSpawn.size())) rocketIndex = 0;
  Object* spawn = rocketSpawn.empty() ? nullptr : rocketSpawn[rocketIndex].get();
  if (rocket && spawn) {
    // The copy takes the spawn point's position but keeps the template's rotation, and the push
    // follows the fixed left vector, so turning a spawn point changes neither.
    Object* copy = world().instantiate(rocket, spawn->transform().position(),
                                       rocket.asset->root().transform().rotation());
    if (RigidBody* body = copy ? copy->getComponent<RigidBody>() : nullptr)
      body->addForce(Vector3::left() * rocketSpeed * time().deltaTime);
  }
  // Advances even if nothing was launched, so an empty point uses up its turn.
  rocketIndex += 1;
}

void TurretController::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!rocket)
    ctx.error(path + ".rocket", "expected a rocket template");
  else if (!rocket.asset->root().getComponent<RigidBody>())
    ctx.error(path + ".rocket", "expected a template with a RigidBody component");
  if (rocketSpawn.size() < kSpawnPointCount) {
    ctx.error(path + ".rocketSpawn",
              "expected 16 spawn points, found " + std::to_string(rocketSpawn.size()));
  } else {
    for (size_t i = 0; i < rocketSpawn.size(); ++i)
      if (!rocketSpawn[i])
        ctx.error(path + ".rocketSpawn[" + std::to_string(i) + "]",
                  "expected a spawn point object");
  }
  if (delay < 0) ctx.error(path + ".delay", "expected a delay of 0 or more");
}

}  // namespace mc

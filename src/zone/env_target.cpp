/*
 * Tracks whether the pointer is over this object and tells the player controller, which is reached
 * through the Game found at start. Entering claims the controller's `targetedObject`, and leaving
 * releases it.
 */
#include "zone/env_target.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/collider.h"
#include "zone/game.h"
#include "zone/zone.h"

namespace mc::zone {

MC_REFLECT(EnvTarget) {
  t.field("targeted", &EnvTarget::targeted)
      .field("game", &EnvTarget::game)
      .field("type", &EnvTarget::type)
      .field("zone", &EnvTarget::zone)
      .field("collider", &EnvTarget::collider);
}

namespace {

// Null when either the Game or its controller is missing; the `targeted` flag is still kept up to
// date then.
ZonePlayerController* controllerOf(const Ref<Game>& game) {
  const Game* g = game.get();
  return g ? g->abc.get() : nullptr;
}

}  // namespace

void EnvTarget::start() {
  game = world().findObjectOfType<Game>();
  collider = getComponentInChildren<Collider>();
}

void EnvTarget::onPointerEnter() {
  if (ZonePlayerController* player = controllerOf(game)) player->targetedObject = object();
  targeted = true;
}

void EnvTarget::onPointerExit() {
  ZonePlayerController* player = controllerOf(game);
  // Released only if still ours, so another target that has already claimed the slot is not wiped.
  if (player && player->targetedObject.get() == &object()) player->targetedObject = nullptr;
  targeted = false;
}

}  // namespace mc::zone

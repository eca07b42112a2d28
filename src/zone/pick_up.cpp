/*
 * Gives health to a player who comes within reach. Start finds the Game, and each update goes
 * through it to the player controller and its body collider, casts a short ray at that collider
 * alone, and on a hit applies the amount and removes the pickup.
 */
#include "zone/pick_up.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/zone/zone_links.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "zone/game.h"

namespace mc::zone {

MC_REFLECT(PickUp) {
  t.field("game", &PickUp::game)
      .field("forEnemy", &PickUp::forEnemy)
      .field("forPlayer", &PickUp::forPlayer)
      .field("radius", &PickUp::radius)
      .field("statmod", &PickUp::statmod)
      .field("amount", &PickUp::amount)
      .field("sideaffect", &PickUp::sideaffect);
}

void PickUp::start() {
  game = world().findObjectOfType<Game>();
}

void PickUp::update() {
  if (!forPlayer) return;
  const Game* g = game.get();
  ZonePlayerController* player = g ? g->abc.get() : nullptr;
  const Collider* body = player ? player->bodyCollider() : nullptr;
  if (!body) return;
  const Vector3 at = transform().position();
  ray_.direction = (player->transform().position() - at).normalized();
  // The direction was taken from the unraised position, so the ray runs parallel to the line
  // between the two, one unit higher.
  ray_.origin = at + Vector3::up();
  const auto hit =
      world().system<PhysicsWorld>().raycast(*body, ray_.origin, ray_.direction, radius);
  hit_ = hit ? *hit : RaycastHit{};
  if (!hit) return;
  // A player without vitals still uses up the pickup.
  if (ZoneVitals* vitals = player->vitals()) vitals->vitalHealth() += amount;
  world().destroy(object());
  // Disabled as well as destroyed, so the amount is not granted twice.
  setEnabled(false);
}

void PickUp::onValidate(LoadContext& ctx, const std::string& path) const {
  if (radius < 0) ctx.error(path + ".radius", "expected a reach of 0 or more");
}

}  // namespace mc::zone

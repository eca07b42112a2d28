/*
 * Answers whether a point lies in a region by testing the bounds of the region's own collider,
 * which is kept disabled between tests. A single query can use `contains`; a caller testing many
 * points can enable the volume once, call `boxContains` for each and disable it afterwards.
 */
#include "zone/zone.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/collider.h"
#include "zone/env_vars.h"
#include "zone/game.h"

namespace mc::zone {

MC_REFLECT(Zone) {
  t.executionOrder(-10)
      .field("game", &Zone::game)
      .field("world", &Zone::world)
      .field("index", &Zone::index)
      .field("zones", &Zone::zones)
      .field("envs", &Zone::envs)
      .field("jumpTargets", &Zone::jumpTargets)
      .field("platforms", &Zone::platforms)
      .field("floors", &Zone::floors)
      .field("player", &Zone::player)
      .field("abc", &Zone::abc)
      .field("collider", &Zone::collider);
}

void Zone::start() {
  collider = getComponent<Collider>();
  setVolumeEnabled(false);
}

void Zone::setVolumeEnabled(bool enabled) const {
  if (Collider* c = collider.get()) c->setEnabled(enabled);
}

bool Zone::boxContains(Vector3 point) const {
  const Collider* c = collider.get();
  // The test uses the collider's bounds, not its exact shape; without a collider no point is
  // inside.
  return c && c->bounds().contains(point);
}

bool Zone::contains(Vector3 point) const {
  setVolumeEnabled(true);
  const bool inside = boxContains(point);
  // The volume ends up disabled whatever it was before, so calling this between `boxContains`
  // tests would undo the caller's enabling.
  setVolumeEnabled(false);
  return inside;
}

void Zone::onValidate(LoadContext& ctx, const std::string& path) const {
  // Looks on the object itself because `collider` is only filled in by `start`.
  if (!object().getComponent<Collider>())
    ctx.error(path, "expected a collider on the zone's own object (the zone volume)");
  if (floors.empty()) ctx.error(path + ".floors", "expected at least one floor collider");
  for (size_t i = 0; i < floors.size(); ++i)
    if (!floors[i])
      ctx.error(path + ".floors[" + std::to_string(i) + "]", "expected a floor collider");
  for (size_t i = 0; i < zones.size(); ++i)
    if (!zones[i]) ctx.error(path + ".zones[" + std::to_string(i) + "]", "expected a zone");
}

}  // namespace mc::zone

/*
 * Picks the player's object as the follow target at start, then runs the inherited follow step in
 * every late update.
 */
#include "zone/cam_target.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/zone/zone_player_controller.h"

namespace mc::zone {

MC_REFLECT(CamTarget) {
  t.field("target", &CamTarget::target);
}

void CamTarget::start() {
  // Without a controller, `target` keeps its loaded value.
  if (auto* player = world().findObjectOfType<ZonePlayerController>()) target = player->object();
}

void CamTarget::lateUpdate() {
  follow();
}

}  // namespace mc::zone

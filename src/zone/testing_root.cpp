/*
 * Re-seats an animated object on its floor whenever root motion moves it. The controller is looked
 * up on state entry, but its floor is read at each move, so a change of floor counts at once.
 */
#include "zone/testing_root.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(TestingRoot) {}

void TestingRoot::onStateEnter(Animator& animator, const StateInfo&, int) {
  controller_ = animator.getComponent<ZonePlayerController>();
}

void TestingRoot::onStateMove(Animator& animator, const StateInfo&, int) {
  const ZonePlayerController* controller = controller_.get();
  if (!controller) return;
  const Collider* floor = controller->floor.get();
  if (!floor || !floor->enabled()) return;
  Transform& t = animator.transform();
  const Vector3 up = t.up();
  const Vector3 down = (-up).normalized();
  // Starting one unit up, the 1.2 reach finds floor as far as 0.2 below the position.
  const auto hit =
      animator.world().system<PhysicsWorld>().raycast(*floor, t.position() + up, down, kReach);
  if (hit) t.setPosition(hit->point + animator.deltaPosition());
}

}  // namespace mc::zone

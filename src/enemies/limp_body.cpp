/*
 * Hands a dead enemy's object over to physics and schedules its removal.
 */
#include "enemies/limp_body.h"

#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigid_body.h"

namespace mc {

void goLimp(Object& body, int32_t layer, NavAgent* agent) {
  body.setLayer(layer);
  if (RigidBody* rb = body.getComponent<RigidBody>()) {
    rb->setMass(1);
    rb->setUseGravity(true);
    rb->setIsKinematic(false);
  }
  // With the agent gone, only physics moves the body.
  if (agent) body.world().destroy(*agent);
  body.world().destroy(body, 3);
}

}  // namespace mc

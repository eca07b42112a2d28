#include "player/car_handling.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigid_body.h"

namespace mc::car_handling {

void prepareLaunch(RigidBody& body) {
  body.setContinuousCollision(true);
  body.setMaxLinearVelocity(kMaxLaunchSpeed);
}

void leaveNavigation(Object& car) {
  NavAgent* agent = car.getComponent<NavAgent>();
  if (!agent) return;
  agent->setEnabled(false);  // out of the crowd now, not only at the end of the frame
  car.world().destroy(*agent);
}

}  // namespace mc::car_handling

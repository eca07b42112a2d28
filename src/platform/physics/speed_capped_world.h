#pragma once

#include <btBulletDynamicsCommon.h>

namespace mc {

// Bullet's discrete dynamics with each rigid body's speed cap (RigidBody::maxLinearVelocity)
// applied after the contacts are solved and before the step moves the bodies, so a capped
// body never travels a step at a speed above its cap.
class SpeedCappedWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

}  // namespace mc

/*
 * Scales down the linear velocity of each active dynamic body that is over its cap, then hands the
 * step to Bullet's own integration.
 */
#include "platform/physics/speed_capped_world.h"

#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"

namespace mc {

void SpeedCappedWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    const PhysicsBody* b = PhysicsBody::of(body);
    const float cap = b && b->rigidBody ? b->rigidBody->maxLinearVelocity() : 0;
    if (cap <= 0) continue;
    const btVector3 v = body->getLinearVelocity();
    // Scaling the whole vector keeps its direction: under a cap of 10, (12, 0, 16) has length 20
    // and becomes (6, 0, 8).
    if (v.length2() > cap * cap) body->setLinearVelocity(v * (cap / v.length()));
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace mc

#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>

#include "platform/physics/body_pair_filter.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/speed_capped_world.h"

namespace mc {

// Bullet's world with speed caps, except that awake kinematic bodies keep the broadphase box the
// physics world gave them (PhysicsWorld::fitProxy), which is refreshed only when the body leaves
// it.
class LayerDynamicsWorld : public SpeedCappedWorld {
 public:
  using SpeedCappedWorld::SpeedCappedWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!getForceUpdateAllAabbs() && !o->isActive()) continue;
      const PhysicsBody* b = PhysicsBody::of(o);
      if (b && b->kind == PhysicsBody::Kind::Kinematic) continue;
      updateSingleAabb(o);
    }
  }
};

// The Bullet objects behind a PhysicsWorld: discrete dynamics over a DBVT broadphase.
struct BulletWorld {
  explicit BulletWorld(const std::array<LayerMask, kLayerCount>& matrix) : filter(matrix) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders refresh their box only when they move (see PhysicsWorld::pushPoses).
    world.setForceUpdateAllAabbs(false);
    // Resting contacts settle this far inside the surface instead of trembling about it, so a
    // short probe to the feet of a body on the ground hits on every step.
    world.getSolverInfo().m_linearSlop = kRestingDepth;
  }

  static constexpr float kRestingDepth = 0.005f;

  BodyPairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace mc

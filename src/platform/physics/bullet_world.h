#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>

#include "platform/physics/body_pair_filter.h"

namespace mc {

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
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace mc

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
  }

  BodyPairFilter filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace mc

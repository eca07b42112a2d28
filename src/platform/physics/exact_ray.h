#pragma once

#include <btBulletCollisionCommon.h>

namespace mc {

// Ray tests with Bullet's callbacks, as btCollisionWorld::rayTest and rayTestSingle report them,
// except that boxes (also inside compounds) are cut exactly: Bullet's iterative convex cast
// misses or misplaces hits on boxes kilometres wide, such as one ground box under a city.

// Every object whose broadphase box the ray crosses and that the callback wants.
void exactRayTest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& cb);
// One shape of `object` at `pose`.
void exactRayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                  const btCollisionShape& shape, const btTransform& pose,
                  btCollisionWorld::RayResultCallback& cb);

// Where the segment from → to first enters the box (half extents `half`, centred at `pose`), as a
// fraction of the segment, and the world normal of the face it enters; false when it misses or
// starts inside or on the box.
bool rayEntersBox(const btVector3& half, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);

}  // namespace mc

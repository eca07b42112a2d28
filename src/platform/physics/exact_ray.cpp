/*
 * Casts a ray through a Bullet broadphase and computes box hits in closed form, leaving other
 * simple shapes to Bullet. The broadphase hands each candidate object to the per-shape test, which
 * recurses into compounds until it reaches a single shape. Hits go to the caller's callback, whose
 * closest fraction is shared by all stages and prunes farther hits.
 */
#include "platform/physics/exact_ray.h"

#include <cmath>
#include <utility>

namespace mc {

namespace {

// Passes a compound child's hits on with the child's index, as Bullet's compound ray test does.
struct ChildRayResult : btCollisionWorld::RayResultCallback {
  ChildRayResult(btCollisionWorld::RayResultCallback& parent, int child)
      : parent(parent), child(child) {
    // Starting from the parent's closest fraction lets this child skip hits beyond what was
    // already found.
    m_closestHitFraction = parent.m_closestHitFraction;
    m_flags = parent.m_flags;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // The info lives on this stack frame, so the callback may read it only during the call. In
    // nested compounds each level replaces the index, so the caller sees that of the outermost
    // child.
    btCollisionWorld::LocalShapeInfo info{-1, child};
    r.m_localShapeInfo = &info;
    const btScalar f = parent.addSingleResult(r, normalInWorld);
    // The parent decides what a hit does to the fraction; copying it back keeps further tests of
    // this child in step.
    m_closestHitFraction = parent.m_closestHitFraction;
    return f;
  }

  btCollisionWorld::RayResultCallback& parent;
  int child;
};

struct BroadphaseRay : btBroadphaseRayCallback {
  BroadphaseRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
      : from(from), to(to), cb(cb) {
    const btVector3 d = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component would divide by zero, so a huge value stands for its inverse.
      m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the segment's length, the farthest the broadphase
    // needs to search.
    m_lambda_max = d.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start.
    if (cb.m_closestHitFraction == 0) return false;
    if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    exactRayTest(from, to, *o, *o->getCollisionShape(), o->getWorldTransform(), cb);
    return true;
  }

  btVector3 from, to;
  btCollisionWorld::RayResultCallback& cb;
};

}  // namespace

void exactRayTest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& cb) {
  // A ray of no length has no direction to normalize.
  if (from == to) return;
  BroadphaseRay ray(from, to, cb);
  broadphase.rayTest(from, to, ray);
}

void exactRayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                  const btCollisionShape& shape, const btTransform& pose,
                  btCollisionWorld::RayResultCallback& cb) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    btScalar fraction;
    btVector3 normal;
    if (!rayEntersBox(box.getHalfExtentsWithMargin(), pose, from, to, fraction, normal) ||
        fraction >= cb.m_closestHitFraction)
      return;
    btCollisionWorld::LocalRayResult r(&object, nullptr, normal, fraction);
    cb.addSingleResult(r, true);
    return;
  }
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      ChildRayResult child(cb, i);
      exactRayTest(from, to, object, *compound.getChildShape(i),
                   pose * compound.getChildTransform(i), child);
    }
    return;
  }
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to),
                                  const_cast<btCollisionObject*>(&object), &shape, pose, cb);
}

// Clips the segment against the box's three pairs of faces, keeping the latest entry and the
// earliest exit. For half extents (1, 1, 1) at the origin and a ray from (-5, 0, 0) to (5, 0, 0),
// x gives entry 0.4 and exit 0.6, so the fraction is 0.4 and the normal (-1, 0, 0).
bool rayEntersBox(const btVector3& half, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
  // In the box's frame, relative to its centre, so a far-off box keeps the ray's precision.
  const btMatrix3x3& basis = pose.getBasis();
  const btVector3 o = (from - pose.getOrigin()) * basis;  // basis transposed times the offset
  const btVector3 d = (to - from) * basis;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      // Parallel to these faces, the ray either misses outright or is not limited by them.
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    btScalar near = (-half[i] - o[i]) / d[i];
    btScalar far = (half[i] - o[i]) / d[i];
    if (near > far) std::swap(near, far);
    // The strict comparison leaves axis at -1 unless a face is crossed after the start; on a tie
    // at an edge the lower axis gives the normal.
    if (near > enter) {
      enter = near;
      axis = i;
    }
    if (far < leave) leave = far;
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside or on the box
  btVector3 local(0, 0, 0);
  // The entered face looks against the ray's travel along that axis.
  local[axis] = d[axis] > 0 ? -1 : 1;
  fraction = enter;
  normal = basis * local;
  return true;
}

}  // namespace mc

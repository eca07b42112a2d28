/*
 * Scales a box's full side lengths into half extents, which both its Bullet shape and its volume
 * are built from.
 */
#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/reflect.h"
#include "platform/physics/bullet_convert.h"

namespace mc {

namespace {
// Degenerate boxes from data still make a valid, very thin shape.
constexpr float kMinHalfSize = 0.0005f;
}  // namespace

MC_REFLECT(BoxCollider) {
  t.inherit<Collider>().field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vector3 size) {
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

Vector3 BoxCollider::halfExtents(Vector3 scale) const {
  const Vector3 s = mc::scale(size_, scale) * 0.5f;
  // A mirroring (negative) scale must not yield negative extents.
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vector3 scale) const {
  // Only the shape is thickened: size (2, 0, 4) at scale 1 gives extents (1, 0.0005, 2), while
  // volume() still returns 0.
  const Vector3 e = max(halfExtents(scale), {kMinHalfSize, kMinHalfSize, kMinHalfSize});
  return std::make_unique<btBoxShape>(toBt(e));
}

float BoxCollider::volume(Vector3 scale) const {
  const Vector3 e = halfExtents(scale);
  return 8 * e.x * e.y * e.z;
}

}  // namespace mc

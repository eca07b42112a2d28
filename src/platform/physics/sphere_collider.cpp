/*
 * Derives a Bullet sphere, a bounding half size and a volume from one scaled radius, so a change
 * to the scaling rule reaches all three.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/math/mathf.h"

namespace mc {

namespace {
constexpr float kMinRadius = 0.0005f;
}  // namespace

MC_REFLECT(SphereCollider) {
  t.inherit<Collider>().field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

float SphereCollider::scaledRadius(Vector3 scale) const {
  // Absolute values let a mirrored object keep its size: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::fabs(radius_) * s;
}

Vector3 SphereCollider::halfExtents(Vector3 scale) const {
  const float r = scaledRadius(scale);
  return {r, r, r};
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vector3 scale) const {
  // A zero radius or scale still yields a sphere of kMinRadius, while halfExtents and volume
  // report zero for it.
  return std::make_unique<btSphereShape>(std::max(scaledRadius(scale), kMinRadius));
}

float SphereCollider::volume(Vector3 scale) const {
  const float r = scaledRadius(scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace mc

/*
 * Derives a capsule's Bullet shape, half extents and volume from one scaled radius and total
 * height, so the three agree under uneven scale. The setters keep the raw values and report real
 * changes through shapeChanged(); limits are applied only when the values are read.
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/math/mathf.h"

namespace mc {

namespace {
constexpr float kMinRadius = 0.0005f;
}  // namespace

MC_REFLECT(CapsuleCollider) {
  t.inherit<Collider>()
      .field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (height == height_) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis == direction_) return;
  direction_ = axis;
  shapeChanged();
}

// An axis outside 0..2 from data reads as the default, upright.
int CapsuleCollider::axis() const {
  return direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
}

// The capsule stays round, so the larger of the two cross scales sets the radius. With radius 0.5,
// height 2, axis y and scale (1, 3, 2), the radius is 1 and the height 6.
void CapsuleCollider::scaled(Vector3 scale, float& radius, float& height) const {
  const int a = axis();
  float side = 0;
  for (int i = 0; i < 3; ++i)
    if (i != a) side = std::max(side, std::fabs(scale[i]));
  radius = std::fabs(radius_) * side;
  height = std::max(std::fabs(height_ * scale[a]), 2 * radius);
}

Vector3 CapsuleCollider::halfExtents(Vector3 scale) const {
  float r, h;
  scaled(scale, r, h);
  Vector3 e{r, r, r};
  e[axis()] = h * 0.5f;
  return e;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vector3 scale) const {
  float r, h;
  scaled(scale, r, h);
  r = std::max(r, kMinRadius);
  // Bullet wants the length between the cap centres, without the caps: height 6 and radius 1 leave
  // 4. Raising a tiny radius can push this below zero, hence the clamp.
  const float cylinder = std::max(h - 2 * r, 0.0f);
  switch (axis()) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

float CapsuleCollider::volume(Vector3 scale) const {
  float r, h;
  scaled(scale, r, h);
  // A cylinder plus one full sphere for the two caps; scaled() keeps h - 2 * r from going
  // negative.
  return kPi * r * r * (h - 2 * r) + 4.0f / 3.0f * kPi * r * r * r;
}

}  // namespace mc

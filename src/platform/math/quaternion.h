#pragma once

#include "platform/math/vector3.h"

namespace mc {

// Unit quaternion; rotations are left-handed (+x right, +y up, +z forward), angles in degrees.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // Roll (z) first, then pitch (x), then heading (y):
  // angleAxis(y,up)*angleAxis(x,right)*angleAxis(z,forward).
  static Quaternion euler(float x, float y, float z);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Inverts euler(); each component in [0, 360). At pitch +-90 the roll is folded into heading.
  Vector3 eulerAngles() const;

  // A zero axis yields identity.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  void toAngleAxis(float& degrees, Vector3& axis) const;
  // Forward zero yields identity; an up parallel to forward falls back to the shortest turn.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Rotation whose columns are the given orthonormal axes.
  static Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward);
  // Shortest turn; opposite vectors turn 180 degrees about an axis perpendicular to from.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);

  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees of the smallest turn between the two orientations, in [0, 180].
  static float angle(Quaternion a, Quaternion b);
  // A zero quaternion inverts to identity.
  static Quaternion inverse(Quaternion q);

  // A zero quaternion normalises to identity.
  Quaternion normalized() const;
  void normalize() { *this = normalized(); }
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = 2.0f * cross(u, v);
  return v + q.w * t + cross(u, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

constexpr float dot(Quaternion a, Quaternion b) {
  return Quaternion::dot(a, b);
}
inline float angle(Quaternion a, Quaternion b) {
  return Quaternion::angle(a, b);
}
inline Quaternion inverse(Quaternion q) {
  return Quaternion::inverse(q);
}

}  // namespace mc

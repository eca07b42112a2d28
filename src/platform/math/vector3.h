/*
 * The three-component vector under the boxes, matrices and quaternions of this library, used for
 * points, directions and scales alike. Simple arithmetic is constexpr and inline, while routines
 * that need more steps are declared at the end and defined in vector3.cpp. Interpolation and
 * damping lean on the scalar helpers of mathf.h. Short vectors normalise to exact zero, and
 * callers such as Quaternion::lookRotation() test for that value to detect a missing direction.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  // Index 0, 1, 2 is x, y, z; anything else is a programmer error.
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    // With asserts compiled out, any index other than 0 or 1 reads z.
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  // Cheaper than magnitude() for comparisons, provided the limit is squared as well.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors shorter than 1e-5 have no direction and normalise to zero.
  Vector3 normalized() const {
    const float m = magnitude();
    return m <= 1e-5f ? zero() : Vector3(x / m, y / m, z / m);  // 1e-5 itself is zero
  }
  void normalize() { *this = normalized(); }

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // No check for zero; the components become infinite or NaN under IEEE arithmetic.
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
  return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, Vector3 a) {
  return a * s;
}
constexpr Vector3 operator/(Vector3 a, float s) {
  return {a.x / s, a.y / s, a.z / s};
}
// Exact on each component, with no tolerance. That suits tests against zero() after normalized(),
// but not two separately computed positions.
constexpr bool operator==(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
  return !(a == b);
}

// For unit vectors this is the cosine of the angle between them; its sign tells whether they point
// the same way or apart.
constexpr float dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the arguments negates the result: cross(up, forward) is right.
// Parallel vectors give zero, so check the length before using the result as an axis.
constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vector3 a, Vector3 b) {
  return (a - b).magnitude();
}
constexpr Vector3 scale(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Rounding in b - a can keep t = 1 from landing exactly on b when the two differ greatly in size.
constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}
// Works per component, so the result may equal neither input: (1,5,0) and (3,2,0) give (1,2,0).
// Bounds relies on this to grow its corners.
constexpr Vector3 min(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vector3 max(Vector3 a, Vector3 b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
// normal must have unit length, otherwise the removed part is scaled wrongly. (1,-1,0) against
// (0,1,0) has dot -1, so twice the normal is added, giving (1,1,0).
constexpr Vector3 reflect(Vector3 direction, Vector3 normal) {
  return direction - 2.0f * dot(normal, direction) * normal;
}

// Returns target itself once it is within maxDelta, so repeated calls arrive exactly instead of
// hovering around it.
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
// Zero when onNormal has no length.
Vector3 project(Vector3 v, Vector3 onNormal);
// A normal without length removes nothing, so v comes back unchanged.
Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
// Unsigned, in degrees [0, 180]; 0 when either vector is zero.
float angle(Vector3 from, Vector3 to);
// Positive when turning from -> to is a positive rotation about axis (heading: +z toward +x).
float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Vectors already within maxLength are returned untouched; longer ones keep their direction.
Vector3 clampMagnitude(Vector3 v, float maxLength);
// velocity is both input and output: keep one variable per damped value, start it at zero for a
// value at rest, and pass it back on each call. Pass the real time step when it differs from the
// default sixtieth of a second.
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed = kInfinity, float deltaTime = 1.0f / 60.0f);

}  // namespace mc

/*
 * A two-component float vector with the usual arithmetic, passed by value. It mirrors the basic
 * part of Vector3, and everything is defined inline here, with only the scalar clamp taken from
 * mathf.h.
 */
#pragma once

#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  // Needs no square root, so it is the cheaper choice for comparing lengths; compare it with a
  // squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors shorter than 1e-5 have no direction and normalise to zero.
  Vector2 normalized() const {
    const float m = magnitude();
    // The test is strict, so a length of exactly 1e-5 is still normalised here, whereas Vector3
    // turns it into zero.
    return m < 1e-5f ? zero() : Vector2(x / m, y / m);
  }

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Zero is not checked: dividing by it yields infinities or NaN under IEEE arithmetic.
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
  return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
  return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
  return a * s;
}
constexpr Vector2 operator/(Vector2 a, float s) {
  return {a.x / s, a.y / s};
}
// Exact comparison; use distance() with a tolerance for computed values.
constexpr bool operator==(Vector2 a, Vector2 b) {
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

constexpr float dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
// t is used as given, so 1.5 from (0,0) to (2,0) lands on (3,0), beyond b.
constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}
inline float distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}

}  // namespace mc

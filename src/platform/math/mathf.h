#pragma once

#include <cmath>
#include <limits>

namespace mc {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Smallest positive float: `x > kEpsilon` means "x is positive", not a tolerance.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
  return clamp(v, 0.0f, 1.0f);
}

constexpr float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
  return lerpUnclamped(a, b, clamp01(t));
}
// Where v lies between a and b, clamped to [0,1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// Wraps t into [0, length]; a non-positive length yields 0.
inline float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float pingPong(float t, float length) {
  return length - std::fabs(repeat(t, length * 2.0f) - length);
}
// Shortest signed difference from current to target, in (-180, 180].
inline float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}

constexpr float sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}

inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

// Critically damped spring toward target; never passes it and never exceeds maxSpeed.
float smoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = kInfinity, float deltaTime = 1.0f / 60.0f);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed = kInfinity, float deltaTime = 1.0f / 60.0f);

inline bool approximately(float a, float b) {
  return std::fabs(b - a) <
         std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundToInt(float f) {
  return static_cast<int>(std::nearbyint(f));
}
inline int floorToInt(float f) {
  return static_cast<int>(std::floor(f));
}
inline int ceilToInt(float f) {
  return static_cast<int>(std::ceil(f));
}

}  // namespace mc

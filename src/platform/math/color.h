/*
 * A plain colour value with componentwise arithmetic. Blending goes through the scalar helpers of
 * mathf.h one channel at a time, and no operation here clamps its result to the nominal range.
 */
#pragma once

#include "platform/math/mathf.h"

namespace mc {

// Linear RGBA, each channel nominally in [0, 1].
struct Color {
  // A default colour is opaque black, not transparent.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 1, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Alpha blends like the other channels. A t outside [0, 1] extrapolates: from 0.2 to 0.6 at t =
// 1.5 gives 0.8.
constexpr Color lerpUnclamped(Color x, Color y, float t) {
  return {lerpUnclamped(x.r, y.r, t), lerpUnclamped(x.g, y.g, t), lerpUnclamped(x.b, y.b, t),
          lerpUnclamped(x.a, y.a, t)};
}
constexpr Color lerp(Color x, Color y, float t) {
  return lerpUnclamped(x, y, clamp01(t));
}
// Alpha is scaled too, so white times 0.5 is also half transparent; restore a afterwards if only
// the brightness should change.
constexpr Color operator*(Color c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(Color x, Color y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Exact comparison: channels that differ by rounding alone make the colours unequal.
constexpr bool operator==(Color x, Color y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color x, Color y) {
  return !(x == y);
}

}  // namespace mc

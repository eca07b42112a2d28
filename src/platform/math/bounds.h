/*
 * Axis-aligned box test helpers, built on one rule: centre and half-size are stored, and the
 * corners are recomputed from them whenever a test or a growth step needs them.
 */
#pragma once

#include "platform/math/vector3.h"

namespace mc {

// Axis-aligned box; extents are half the size. Faces count as inside.
struct Bounds {
  Vector3 center, extents;

  static constexpr Bounds fromMinMax(Vector3 lo, Vector3 hi) {
    // Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1); lo must not exceed hi
    // on an axis, or that extent turns negative and contains() fails for every point.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  constexpr bool contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes overlap only if their ranges overlap on all three axes, so one separated axis is enough
  // to reject.
  constexpr bool intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
  }
  // The box only grows. A default box is the point at the origin, so growing from it keeps the
  // origin inside; start from the first point instead.
  constexpr void encapsulate(Vector3 p) {
    *this = fromMinMax(mc::min(min(), p), mc::max(max(), p));
  }
  constexpr void encapsulate(const Bounds& o) {
    *this = fromMinMax(mc::min(min(), o.min()), mc::max(max(), o.max()));
  }
};

}  // namespace mc

#pragma once

#include "platform/math/vector3.h"

namespace mc {

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mc

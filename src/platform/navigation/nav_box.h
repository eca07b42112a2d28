#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// A solid box of navigation input geometry, in world space; `layer` is an object layer number.
struct NavBox {
  Vector3 center;
  Vector3 halfExtents;
  Quaternion rotation;
  int layer = 0;
};

}  // namespace mc

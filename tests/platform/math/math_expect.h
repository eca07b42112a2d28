#pragma once

#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

inline void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same orientation: q and -q are the same rotation.
inline void expectSameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-2f) {
  EXPECT_LT(Quaternion::angle(actual, expected), degrees);
}

}  // namespace mc

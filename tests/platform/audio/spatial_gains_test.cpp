/*
 * Checks the left and right ear gains that spatialGains gives for a listener at the origin whose
 * right side is +x: five fixed points against expected values, then two distances straight ahead
 * against each other.
 */
#include <gtest/gtest.h>

#include "platform/audio/spatial_audio.h"

namespace mc {
namespace {

TEST(SpatialGains, FadeWithDistanceAndPanBySide) {
  struct Case {
    const char* what;
    Vector3 point;
    float left, right;
  };
  const Case cases[] = {
      {"ahead and near: full in both ears", {0, 0, 3}, 1, 1},
      {"on the listener: full in both ears", {0, 0, 0}, 1, 1},
      {"hard right and near: right ear only", {4, 0, 0}, 0, 1},
      {"hard left and near: left ear only", {-4, 0, 0}, 1, 0},
      {"beyond hearing: silent", {0, 0, 400}, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at -1, a value no row expects, so a gain left unwritten fails the check.
    float l = -1, r = -1;
    spatialGains({0, 0, 0}, {1, 0, 0}, c.point, l, r);
    EXPECT_NEAR(l, c.left, 1e-3f) << c.what;
    EXPECT_NEAR(r, c.right, 1e-3f) << c.what;
  }
  // Farther is quieter, never louder.
  float l10, r10, l40, r40;
  spatialGains({0, 0, 0}, {1, 0, 0}, {0, 0, 10}, l10, r10);
  spatialGains({0, 0, 0}, {1, 0, 0}, {0, 0, 40}, l40, r40);
  EXPECT_LT(l40, l10);
  EXPECT_GT(l40, 0);
  EXPECT_NEAR(l10, r10, 1e-5f);
}

}  // namespace
}  // namespace mc

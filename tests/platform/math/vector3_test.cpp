/*
 * Checks the vector math by value: angles in degrees, normalizing, stepping, projection and
 * damping. The tests share no state and can run in any order. Results that must be met exactly,
 * such as zero or a target reached, are compared with EXPECT_EQ, while those open to rounding get
 * a tolerance.
 */
#include "platform/math/vector3.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace mc {
namespace {

TEST(Vector3, SignedAngleFollowsLeftHandedRotation) {
  struct Case {
    Vector3 from, to, axis;
    float expected;
  };
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), Vector3::up(), 90},  // heading +z toward +x
      {Vector3::forward(), Vector3::left(), Vector3::up(), -90},
      {Vector3::forward(), Vector3::right(), Vector3::down(), -90},
      {Vector3::forward(), Vector3::down(), Vector3::right(), 90},  // pitch looks down
      {Vector3::right(), Vector3::up(), Vector3::forward(), 90},    // roll
      {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45},
      {Vector3::forward(), Vector3::forward(), Vector3::up(), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(signedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
}

TEST(Vector3, AngleIsUnsignedAndPreciseNearZero) {
  EXPECT_NEAR(angle(Vector3::forward(), Vector3::back()), 180, 1e-4f);
  // The angle is about 1e-4 radians. Its cosine, 1 - 5e-9, rounds to 1 in a float, so an arccosine
  // of the dot product would give 0 here.
  EXPECT_NEAR(angle(Vector3::right(), {1, 1e-4f, 0}), 1e-4f * kRad2Deg, 1e-6f);
  EXPECT_NEAR(angle({0, 0, 5}, {3, 0, 3}), 45, 1e-4f);
  EXPECT_EQ(angle(Vector3::zero(), Vector3::up()), 0);
}

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero()) << "the boundary is zero";
  // Just above the cut, the vector gets its full unit length rather than fading in.
  expectNear(Vector3(0, 2e-5f, 0).normalized(), {0, 1, 0});
  expectNear(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});
  Vector3 v(0, -2, 0);
  v.normalize();
  EXPECT_EQ(v, Vector3::down());
  EXPECT_FLOAT_EQ(Vector3(1, 2, 2).magnitude(), 3);
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
  Vector3 p;
  const Vector3 target(3, 0, 4);
  // The target is 5 away, so the steps reach 2, 4 and 5; the fourth must leave the point where it
  // is.
  for (int i = 0; i < 4; ++i) p = moveTowards(p, target, 2);
  EXPECT_EQ(p, target);
  expectNear(moveTowards({}, target, 1), {0.6f, 0, 0.8f});
  EXPECT_EQ(moveTowards(target, target, 1), target);
}

TEST(Vector3, ProjectionAndReflection) {
  // Neither axis has unit length. The dot product 6 over the squared length 4, times 2, gives 3;
  // without the division it would be 12.
  expectNear(project({2, 3, 4}, {0, 2, 0}), {0, 3, 0});
  expectNear(projectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4});
  EXPECT_EQ(project({2, 3, 4}, Vector3::zero()), Vector3::zero());
  expectNear(reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
  expectNear(clampMagnitude({0, 6, 8}, 5), {0, 3, 4});
  EXPECT_EQ(clampMagnitude({0, 3, 0}, 5), Vector3(0, 3, 0));
  expectNear(cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, ComponentHelpers) {
  // lerp holds t = 2 at 1, while lerpUnclamped goes on beyond both ends.
  EXPECT_EQ(lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
  EXPECT_EQ(lerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
  EXPECT_EQ(scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
  EXPECT_EQ(min({1, 5, 3}, {2, 4, 3}), Vector3(1, 4, 3));
  EXPECT_EQ(max({1, 5, 3}, {2, 4, 3}), Vector3(2, 5, 3));
  Vector3 v(1, 2, 3);
  v[1] = 7;
  EXPECT_EQ(v, Vector3(1, 7, 3));
  EXPECT_EQ(2.0f * v / 2.0f, v);
  EXPECT_NE(v, -v);
}

TEST(Vector3, SmoothDampArrivesAlongTheLineWithoutPassing) {
  Vector3 p(0, 0, 0), velocity;
  const Vector3 target(4, 0, -3);
  for (int i = 0; i < 600; ++i) {
    p = smoothDamp(p, target, velocity, 0.25f, kInfinity, 1.0f / 60.0f);
    // The target is 5 from the origin, so the dot product with its direction is the distance
    // covered; the cross product is zero only on the line.
    ASSERT_LE(dot(p, target.normalized()), 5.0f);
    ASSERT_NEAR(cross(p, target).magnitude(), 0, 1e-4f);
  }
  expectNear(p, target, 1e-3f);
  Vector3 fast = target * 100.0f;  // would fly past the target in one step
  // 500 units a second for 0.1 s is ten times the way. The velocity must end at zero too, or the
  // next step would carry on past the target.
  EXPECT_EQ(smoothDamp({}, target, fast, 0.3f, kInfinity, 0.1f), target);
  EXPECT_EQ(fast, Vector3::zero());
}

}  // namespace
}  // namespace mc

/*
 * Fixes the rotation conventions and the edge cases of the quaternion type. Known axes are rotated
 * first to settle signs and order; later tests build on that and compare whole rotations by the
 * angle between them, because q and -q mean the same. Inputs without a defined answer, such as a
 * zero axis or zero direction, are expected to give the identity. Most results are compared within
 * a tolerance.
 */
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include "math_expect.h"

namespace mc {
namespace {

// Flips all four parts, which gives the same rotation under the other sign.
Quaternion negated(Quaternion q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

TEST(Quaternion, HeadingPitchRollConventions) {
  // Positive heading turns forward to the right, positive pitch looks down, and positive roll
  // lifts the right side.
  expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  expectNear(Quaternion::euler(0, -90, 0) * Vector3::forward(), Vector3::left());
  expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  expectNear(Quaternion::euler(-90, 0, 0) * Vector3::forward(), Vector3::up());
  expectNear(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
  expectNear(Quaternion::euler(0, 90, 0) * Vector3::right(), Vector3::back());
}

TEST(Quaternion, EulerAppliesRollThenPitchThenHeading) {
  // Pitch 30 down, then heading 60: (cos30 sin60, -sin30, cos30 cos60).
  expectNear(Quaternion::euler(30, 60, 0) * Vector3::forward(), {0.75f, -0.5f, 0.4330127f});
  // Roll 90 puts right on up; pitch 90 then carries up to forward; heading 90 turns forward to
  // right.
  expectNear(Quaternion::euler(90, 90, 90) * Vector3::right(), Vector3::right());
  // Includes a pitch of exactly 90 and angles outside a single turn, where a shortcut in euler()
  // would part from the product below.
  const Vector3 angles[] = {{30, 60, 0}, {10, 20, 30}, {-45, 170, 80}, {90, 33, 12}, {300, -20, 5}};
  for (Vector3 e : angles) {
    // The rightmost factor acts first: roll about z, then pitch about x, then heading about y.
    const Quaternion composed = Quaternion::angleAxis(e.y, Vector3::up()) *
                                Quaternion::angleAxis(e.x, Vector3::right()) *
                                Quaternion::angleAxis(e.z, Vector3::forward());
    expectSameRotation(Quaternion::euler(e), composed, 1e-3f);
  }
}

TEST(Quaternion, EulerAnglesReturnsTheInputInCanonicalRange) {
  struct Case {
    Vector3 in, out;
  };
  // Angles come back in [0, 360), so -30 returns as 330 and 450 as 90. The pitches stay within 90
  // degrees of level, where the same triple can be expected back.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 60, 10}, {30, 60, 10}},
      {{-30, -60, -10}, {330, 300, 350}},
      {{0, 450, 0}, {0, 90, 0}},
      {{80, 200, 300}, {80, 200, 300}},
      {{-89, 45, 120}, {271, 45, 120}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::euler(c.in).eulerAngles();
    // Compared as angles, so a result of 359.999 still matches 0.
    EXPECT_NEAR(deltaAngle(e.x, c.out.x), 0, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_NEAR(deltaAngle(e.y, c.out.y), 0, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
    EXPECT_NEAR(deltaAngle(e.z, c.out.z), 0, 1e-2f) << c.in.x << " " << c.in.y << " " << c.in.z;
  }
}

TEST(Quaternion, EulerAnglesRoundTripsEverywhereIncludingGimbalPoles) {
  // Crowds the poles at 90 and -90, where heading and roll merge, and goes past them with 135.
  const float pitches[] = {-90, -89.99f, -60, -1, 0, 1, 45, 89.9f, 89.99f, 90, 135, 270};
  for (float pitch : pitches)
    for (float heading = -180; heading <= 360; heading += 45)
      for (float roll = -180; roll <= 180; roll += 60) {
        const Quaternion q = Quaternion::euler(pitch, heading, roll);
        const Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
          // The upper end is open: 360 itself must come back as 0.
          ASSERT_GE(c, 0);
          ASSERT_LT(c, 360);
        }
        // Compares rotations, not triples, because a pitch such as 135 returns as a different but
        // equal set of angles.
        ASSERT_LT(Quaternion::angle(Quaternion::euler(e), q), 0.01f)
            << pitch << " " << heading << " " << roll << " -> " << e.x << " " << e.y << " " << e.z;
      }
}

TEST(Quaternion, PoleKeepsTheForwardAxis) {
  // Looking straight down, heading and roll turn about the same line, so 30 and 40 cannot be told
  // apart again. Only the pitch and the forward axis are required to survive.
  const Vector3 e = Quaternion::euler(90, 30, 40).eulerAngles();
  EXPECT_NEAR(e.x, 90, 1e-3f);
  expectNear(Quaternion::euler(e) * Vector3::forward(), Vector3::down(), 1e-5f);
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp) {
  // The last direction is almost straight down, where little is left to derive a level right axis
  // from.
  const Vector3 dirs[] = {
      Vector3::right(), Vector3::back(), {1, 1, 1}, {-2, 0.5f, 3}, {0, -1, 0.01f}};
  for (Vector3 d : dirs) {
    const Quaternion q = Quaternion::lookRotation(d);
    expectNear(q * Vector3::forward(), d.normalized());
    EXPECT_NEAR((q * Vector3::right()).y, 0, 1e-5f);  // no roll: right stays level
    // Rules out the upside-down solution, which also has a level right axis.
    EXPECT_GT((q * Vector3::up()).y, 0);
  }
  expectSameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0));
  // Straight down is parallel to the default up, so the heading is a free choice; it is expected
  // to be 0.
  expectSameRotation(Quaternion::lookRotation(Vector3::down()), Quaternion::euler(90, 0, 0));
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  // An explicit up direction replaces the world's and so adds roll.
  const Quaternion rolled = Quaternion::lookRotation(Vector3::forward(), Vector3::right());
  expectNear(rolled * Vector3::up(), Vector3::right());
  // Up parallel to forward still aims forward.
  expectNear(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, FromToRotationMapsFromOntoTo) {
  struct Case {
    Vector3 from, to;
  };
  // The opposite pairs are the hard ones: their cross product is zero, so a perpendicular axis has
  // to be picked. The last pair differs in length only and needs no turn.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()},
      {Vector3::up(), {1, 1, 0}},
      {{1, 2, 3}, {-3, 0.5f, 2}},
      {Vector3::forward(), Vector3::back()},
      {Vector3::up(), Vector3::down()},
      {Vector3::right(), Vector3::left()},
      {{1, 2, 3}, {-1, -2, -3}},
      {{2, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    expectNear(q * c.from.normalized(), c.to.normalized());
    // The turn must be no larger than the angle between the vectors, which excludes extra twist
    // about the target.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, AngleAxisComposesAndInverts) {
  expectSameRotation(
      Quaternion::angleAxis(30, Vector3::up()) * Quaternion::angleAxis(60, Vector3::up()),
      Quaternion::angleAxis(90, Vector3::up()));
  // Rightmost applies first: pitch down, then heading cannot move down.
  const Quaternion heading = Quaternion::angleAxis(90, Vector3::up());
  const Quaternion pitch = Quaternion::angleAxis(90, Vector3::right());
  expectNear(heading * pitch * Vector3::forward(), Vector3::down());
  expectNear(pitch * heading * Vector3::forward(), Vector3::right());
  // The axis is not of unit length; it has to be normalized inside, as the axis read back below
  // shows.
  const Quaternion q = Quaternion::angleAxis(73, {1, 2, -1});
  expectSameRotation(q * inverse(q), Quaternion::identity());
  // Rotating and then undoing must return the vector itself, length included.
  expectNear(inverse(q) * (q * Vector3(3, -1, 2)), {3, -1, 2});
  EXPECT_EQ(Quaternion::angleAxis(90, Vector3::zero()), Quaternion::identity());
  float degrees;
  Vector3 axis;
  q.toAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 73, 1e-3f);
  expectNear(axis, Vector3(1, 2, -1).normalized());
}

TEST(Quaternion, AngleBetweenIgnoresSignAndIsPreciseWhenSmall) {
  const Quaternion q = Quaternion::angleAxis(90, Vector3::up());
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 90, 1e-3f);
  // The dot product here is -1; without dropping its sign the angle would read 360.
  EXPECT_NEAR(Quaternion::angle(q, negated(q)), 0, 1e-3f);
  // The cosine of half this angle is 1 - 4e-9, which a float rounds to 1, so an arc cosine would
  // report 0 instead of 0.01.
  EXPECT_NEAR(angle(Quaternion::identity(), Quaternion::angleAxis(0.01f, Vector3::right())), 0.01f,
              1e-4f);
  // The angle is the smaller way round: 360 - 270.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::angleAxis(270, Vector3::up())),
              90, 1e-3f);
}

TEST(Quaternion, SlerpMidpointsFollowTheShortestArc) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::angleAxis(90, Vector3::up());
  expectSameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::angleAxis(45, Vector3::up()));
  expectSameRotation(Quaternion::slerp(a, b, 0.25f), Quaternion::angleAxis(22.5f, Vector3::up()));
  // The sign must be flipped before blending, or the path would run the long way round.
  expectSameRotation(Quaternion::slerp(a, negated(b), 0.5f),
                     Quaternion::angleAxis(45, Vector3::up()));
  // 270 about up is 90 the other way round: the midpoint is -45.
  expectSameRotation(Quaternion::slerp(a, Quaternion::angleAxis(270, Vector3::up()), 0.5f),
                     Quaternion::angleAxis(-45, Vector3::up()));
  // slerp clamps t to 1 and stops at b; the unclamped form goes on to twice 90.
  expectSameRotation(Quaternion::slerp(a, b, 2), b);
  expectSameRotation(Quaternion::slerpUnclamped(a, b, 2),
                     Quaternion::angleAxis(180, Vector3::up()));
  expectSameRotation(Quaternion::lerp(a, b, 0.5f), Quaternion::angleAxis(45, Vector3::up()));
  // The sine that slerp divides by nearly vanishes for such close rotations, so this needs to stay
  // accurate without it.
  const Quaternion close = Quaternion::angleAxis(0.001f, Vector3::up());
  expectSameRotation(Quaternion::slerp(a, close, 0.5f),
                     Quaternion::angleAxis(0.0005f, Vector3::up()), 1e-4f);
  const Quaternion mid =
      Quaternion::slerp(Quaternion::euler(10, 20, 30), Quaternion::euler(-40, 100, 5), 0.5f);
  // A blend has to keep unit length, or rotating with it would also scale.
  EXPECT_NEAR(dot(mid, mid), 1, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostMaxDegrees) {
  const Quaternion target = Quaternion::angleAxis(90, Vector3::up());
  Quaternion q = Quaternion::identity();
  q = Quaternion::rotateTowards(q, target, 10);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 10, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(q, target), 80, 1e-3f);
  // Eight of these steps cover the 80 degrees left; the ninth takes up any rounding remainder and
  // lands on the target without passing it.
  for (int i = 0; i < 9; ++i) q = Quaternion::rotateTowards(q, target, 10);
  EXPECT_EQ(q, target);
}

TEST(Quaternion, ZeroQuaternionIsSafe) {
  // Has no length to divide by, so normalizing and inverting both fall back to the identity.
  const Quaternion zero(0, 0, 0, 0);
  EXPECT_EQ(zero.normalized(), Quaternion::identity());
  EXPECT_EQ(inverse(zero), Quaternion::identity());
  // A scaled quaternion is a different matter: its length of 2 divides out and leaves no rotation.
  expectNear(Quaternion(0, 0, 0, 2).normalized() * Vector3::forward(), Vector3::forward());
}

}  // namespace
}  // namespace mc

/*
 * Pins down the scalar helpers at the values where they are easiest to get wrong: wrapped angles,
 * negative input, zero lengths, rounding ties and large or zero time steps. The smoothing tests
 * feed each result and the velocity back into the next call, as a frame loop does. Angle helpers
 * take the short way round but do not wrap their result.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

namespace mc {
namespace {

TEST(Mathf, DeltaAngleIsShortestAndHalfOpenAt180) {
  struct Case {
    float current, target, expected;
  };
  // Results lie above -180 and up to 180, so a half turn is +180 either way. 10 to 350 is 340,
  // less a full turn: -20.
  const Case cases[] = {{0, 180, 180}, {0, -180, 180}, {180, 0, 180},  {10, 350, -20},
                        {350, 10, 20}, {0, 540, 180},  {0, 181, -179}, {0, -179, -179},
                        {0, 720, 0},   {-90, 90, 180}, {720, 725, 5},  {0, 179.5f, 179.5f}};
  for (const Case& c : cases)
    EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f)
        << c.current << " -> " << c.target;
}

TEST(Mathf, RepeatWrapsNegativesIntoRange) {
  struct Case {
    float t, length, expected;
  };
  // The result stays in [0, length): -7.25 plus four lengths of 2 is 0.75. A zero or negative
  // length yields 0.
  const Case cases[] = {{-1, 3, 2}, {-3, 3, 0},         {7, 3, 1}, {-0.5f, 2, 1.5f},
                        {0, 5, 0},  {-7.25f, 2, 0.75f}, {4, 0, 0}, {4, -2, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " mod " << c.length;
  // Runs up to 2 and back down: 3 is one past the turn, so 1, and 4 is back at 0.
  EXPECT_FLOAT_EQ(pingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(pingPong(-1, 2), 1);
  EXPECT_FLOAT_EQ(pingPong(4, 2), 0);
}

TEST(Mathf, LerpAngleTakesTheShortWayAcrossZero) {
  // The short way is +20, and half of it gives 360, which is not folded back to 0.
  EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(lerpAngle(10, 350, 0.25f), 5);
  EXPECT_FLOAT_EQ(lerpAngle(10, 350, 2), -10);  // t is clamped
}

TEST(Mathf, MoveTowardsStopsOnTarget) {
  float v = 0;
  // 0.3, 0.6, 0.9, then the last step is cut to land on 1; the fifth call stays there.
  for (int i = 0; i < 5; ++i) v = moveTowards(v, 1, 0.3f);
  EXPECT_EQ(v, 1);
  EXPECT_FLOAT_EQ(moveTowards(1, -1, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
  // The step of 30 exceeds the 20 left, so the target comes back as given, 10 rather than 370.
  EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 30), 10);
  EXPECT_FLOAT_EQ(moveTowardsAngle(10, 350, 5), 5);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
    // The function updates velocity through its reference; it must carry over between calls for
    // the motion to stay smooth.
    float x = 0, velocity = 0, previous = 0;
    for (int i = 0; i < 600; ++i) {
      x = smoothDamp(x, 10, velocity, smoothTime, kInfinity, 1.0f / 60.0f);
      ASSERT_LE(x, 10) << "smoothTime " << smoothTime << " frame " << i;
      // Together with the upper limit this demands a steady climb, with no swing back.
      ASSERT_GE(x, previous);
      previous = x;
    }
    EXPECT_NEAR(x, 10, 1e-3f) << smoothTime;
  }
}

TEST(Mathf, SmoothDampStopsOnTargetInsteadOfPassingIt) {
  float velocity = 100;  // fast enough to fly past the target in one step
  EXPECT_EQ(smoothDamp(0, 1, velocity, 0.3f, kInfinity, 0.1f), 1);
  EXPECT_EQ(velocity, 0);
  float down = -100;
  // The same from above: the stop has to work for a falling value too.
  EXPECT_EQ(smoothDamp(5, -5, down, 0.3f, kInfinity, 0.5f), -5);
  EXPECT_EQ(down, 0);
}

TEST(Mathf, SmoothDampSpeedStaysUnderMaxSpeed) {
  float x = 0, velocity = 0;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 300; ++i) {
    const float before = x;
    x = smoothDamp(x, 100, velocity, 0.5f, 2.0f, dt);
    // At most 2 units a second; the extra 0.1 percent absorbs rounding in the difference.
    ASSERT_LE((x - before) / dt, 2.0f * 1.001f);
  }
  EXPECT_NEAR(velocity, 2.0f, 0.05f);  // cruising at the cap, far from the target
}

TEST(Mathf, SmoothDampWithZeroTimeStepStaysFinite) {
  float velocity = 0;
  // Dividing by the zero step would turn the velocity into NaN and spoil later frames.
  EXPECT_EQ(smoothDamp(3, 3, velocity, 0.2f, kInfinity, 0.0f), 3);
  EXPECT_EQ(velocity, 0);
}

TEST(Mathf, SmoothDampAngleWrapsTowardTarget) {
  float angle = 350, velocity = 0;
  for (int i = 0; i < 600; ++i)
    angle = smoothDampAngle(angle, 10, velocity, 0.2f, kInfinity, 0.02f);
  EXPECT_NEAR(angle, 370, 1e-3f);  // went up through 360, not down through 180
}

TEST(Mathf, SmallHelpers) {
  EXPECT_EQ(sign(0), 1);
  EXPECT_EQ(sign(-0.1f), -1);
  // Ties go to the even neighbour: 2.5 to 2, 3.5 to 4.
  EXPECT_EQ(roundToInt(2.5f), 2);
  EXPECT_EQ(roundToInt(3.5f), 4);
  EXPECT_EQ(roundToInt(-2.5f), -2);
  EXPECT_EQ(roundToInt(2.6f), 3);
  EXPECT_EQ(floorToInt(-0.5f), -1);
  EXPECT_EQ(ceilToInt(-0.5f), 0);
  // Equal ends give 0 instead of a division by zero.
  EXPECT_EQ(inverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(inverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(clamp(7, 0, 5), 5);
  EXPECT_EQ(clamp01(-1.0f), 0);
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_GT(1e-30f, kEpsilon);  // "> kEpsilon" means positive
}

}  // namespace
}  // namespace mc

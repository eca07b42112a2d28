#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace mc::test {

// Notes the frame in which each of its waits and scheduled calls ended.
class Stepper : public Component {
  MC_COMPONENT(Stepper)
 public:
  std::vector<int64_t> realEnds, scaledEnds, ticks;
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitRealSeconds{0.2f};
      realEnds.push_back(time().frameCount);
    }
  }
  Routine ScaledSteps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await WaitSeconds{0.2f};
      scaledEnds.push_back(time().frameCount);
    }
  }
  void Tick() { ticks.push_back(time().frameCount); }
};

MC_REFLECT(Stepper) {
  t.method("Tick", &Stepper::Tick);
}

namespace {

class Clocks : public WorldTest, public ::testing::WithParamInterface<int> {};

// Waits end on the first frame at or past their due time, counted from the frame they began in;
// where 0.2 s is a whole number of frames, N waits take exactly N x 0.2 s.
TEST_P(Clocks, WaitsAndRepeatingCallsKeepToTheFrameClock) {
  const int fps = GetParam();
  const double dt = 1.0 / fps;
  const int n = 25;
  Stepper& s = world->createObject("s").addComponent<Stepper>();
  s.startRoutine(s.Steps(n));
  s.startRoutine(s.ScaledSteps(n));
  s.invokeRepeating("Tick", 0.2f, 0.2f);
  frames(static_cast<int>(std::ceil(n * 0.2 * fps)) + 40, dt);

  const int64_t framesPerWait = static_cast<int64_t>(std::ceil(0.2 * fps - 1e-9));
  std::vector<int64_t> expected;
  for (int64_t i = 1; i <= n; ++i) expected.push_back(i * framesPerWait - 1);
  EXPECT_EQ(s.realEnds, expected);
  EXPECT_EQ(s.scaledEnds, expected);
  // Repeating calls keep their own schedule (due = previous due + rate), not the frame they ran.
  ASSERT_GE(s.ticks.size(), static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const double due = 0.2 * i;
    const int64_t first = static_cast<int64_t>(std::ceil(due * fps - 1e-9)) - 1;
    EXPECT_EQ(s.ticks[i - 1], first) << "call " << i << " at " << fps << " fps";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Clocks, ::testing::Values(30, 50, 60, 100, 144));

TEST_F(WorldTest, RunningClocksAddTheExactFrameTime) {
  frames(5000, 1.0 / 50);
  EXPECT_DOUBLE_EQ(world->time().unscaledTime, 100.0);
  EXPECT_DOUBLE_EQ(world->time().time, 100.0);
  EXPECT_NEAR(world->time().fixedTime, 100.0, 1e-9) << "one physics step per 50 fps frame";
}

}  // namespace
}  // namespace mc::test

/*
 * Checks the countdown's text and its running. The label is tested on plain numbers, without a
 * world, while the other tests build a level and compare the remaining time after measured
 * stretches of play. Their sums rest on one fact: the countdown begins one second of game time
 * after the first frame, and half of that has passed when time stops at the Play button, so
 * counting starts 0.5 s after Play.
 */
#include "flow/timer.h"

#include <gtest/gtest.h>

#include "flow/levels_scene.h"

namespace mc::test {

namespace {

TEST(TimerLabel, MinutesAndSecondsTruncatedTowardZeroWithTwoDigitsEach) {
  // Minutes and seconds are cut separately and each keeps its sign: -61 gives -1 and -1, while
  // -0.5 gives plain zeros. The nearest float to 1.3e11 is 130000003072, which is 2166666717
  // minutes and 52 seconds, more minutes than a signed 32-bit integer holds.
  const std::pair<float, const char*> cases[] = {{65, "Survive For: 01:05"},
                                                 {9.7f, "Survive For: 00:09"},
                                                 {0, "Survive For: 00:00"},
                                                 {600, "Survive For: 10:00"},
                                                 {59.99f, "Survive For: 00:59"},
                                                 {-1.5f, "Survive For: 00:-01"},
                                                 {-0.5f, "Survive For: 00:00"},
                                                 {-61, "Survive For: -01:-01"},
                                                 {6000, "Survive For: 100:00"},
                                                 {1.3e11f, "Survive For: 2166666717:52"},
                                                 {-1.3e11f, "Survive For: -2166666717:-52"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(Timer::label(seconds), text) << seconds;
  // Close to the largest float only the leading digits are compared; rfind from position 0 works
  // as a prefix test.
  EXPECT_EQ(Timer::label(3.4e38f).rfind("Survive For: 566666658690727", 0), 0u);
}

TEST_F(LevelsScene, TheCountdownStartsASecondAfterTheFirstFrameAndDropsByTheFrameTime) {
  build({entry(0, 0, 0, 65)});
  pressPlay();  // time stood still from 0.5 s to here
  runFor(0.45f);
  EXPECT_FLOAT_EQ(timer->currenttime, 65);
  EXPECT_EQ(timer->playtimer->text, "");
  runFor(1);
  // 1.45 s after Play less the 0.5 s wait leaves 0.95 s counted, so 65 has dropped to 64.05.
  EXPECT_NEAR(timer->currenttime, 64.05f, 0.02f);
  EXPECT_EQ(timer->playtimer->text, "Survive For: 01:04");
}

// Waiting at the Play button or in a full pause costs no survival time.
TEST_F(LevelsScene, TheCountdownStandsStillWhileTimeIsStopped) {
  build({entry(0, 0, 0, 30)});
  runFor(0.6f);
  runFor(20);  // at the Play button
  manager->StartGame();
  runFor(5);
  const float before = timer->currenttime;
  // Five seconds of play count 4.5 s; the 20 s at the Play button add nothing.
  EXPECT_NEAR(before, 30 - 4.5f, 0.05f);
  world->setTimeScale(0);
  runFor(20);
  EXPECT_FLOAT_EQ(timer->currenttime, before);
  world->setTimeScale(1);
  runFor(2);
  EXPECT_NEAR(timer->currenttime, before - 2, 0.05f);
}

TEST_F(LevelsScene, AHiddenCountdownKeepsZeroAndTheCountRunsOnBelowZero) {
  // Without a target time the countdown is hidden, so neither its value nor its text changes.
  build({entry(1, 0, 0, 0)});
  pressPlay();
  runFor(3);
  EXPECT_FLOAT_EQ(timer->currenttime, 0);
  EXPECT_EQ(timer->playtimer->text, "");

  restart();
  build({entry(1, 0, 0, 1)});
  pressPlay();
  runFor(3);  // the failure dialog leaves time running
  // Three seconds of play count 2.5 s, which takes 1 down to -1.5; the label cuts that to -01.
  EXPECT_NEAR(timer->currenttime, -1.5f, 0.05f);
  EXPECT_EQ(timer->playtimer->text, "Survive For: 00:-01");
}

}  // namespace

}  // namespace mc::test

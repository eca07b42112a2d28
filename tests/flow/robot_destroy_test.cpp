#include "flow/robot_destroy.h"

#include <gtest/gtest.h>

#include "flow/levels_scene.h"
#include "flow/police_destroy.h"

namespace mc::test {

namespace {

// The robot and police labels refresh every second: a surplus kill shows as a negative count
// for at most one refresh, then the counter is clamped to 0.
TEST_F(LevelsScene, TheRobotAndPoliceLabelsRefreshEverySecondAndClampAfterShowing) {
  build({entry(0, 2, 3, 0)});
  Label* robotLabel = robots->getComponent<Label>();
  Label* policeLabel = police->getComponent<Label>();
  pressPlay();
  runFor(0.4f);
  EXPECT_EQ(robotLabel->text, "");
  runFor(0.2f);
  EXPECT_EQ(robotLabel->text, "Robots Destroyed: 3");
  EXPECT_EQ(policeLabel->text, "Police Killed: 2");
  RobotDestroy::robotscore = -1;
  PoliceDestroy::policescore = 1;
  runFor(1);
  EXPECT_EQ(robotLabel->text, "Robots Destroyed: -1");
  EXPECT_EQ(policeLabel->text, "Police Killed: 1");
  EXPECT_EQ(RobotDestroy::robotscore, 0);
  runFor(1);
  EXPECT_EQ(robotLabel->text, "Robots Destroyed: 0");
}

}  // namespace

}  // namespace mc::test

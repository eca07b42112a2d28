#include "flow/score_script.h"

#include <gtest/gtest.h>

#include "flow/levels_scene.h"

namespace mc::test {

namespace {

// The traffic label refreshes once, a second after its first frame, then clamps the counter.
TEST_F(LevelsScene, TheTrafficLabelShowsTheCountOfItsOneRefreshThenClamps) {
  build({entry(5, 1, 0, 0)});  // the police target keeps the level open
  Label* label = cars->getComponent<Label>();
  ScoreScript::DeadTrafficCarCount = -2;  // seven destroyed against five
  pressPlay();
  runFor(0.4f);
  EXPECT_EQ(label->text, "");
  runFor(0.2f);
  EXPECT_EQ(label->text, "Cars Destroyed: -2");
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 0);
  ScoreScript::DeadTrafficCarCount = 3;
  runFor(3);
  EXPECT_EQ(label->text, "Cars Destroyed: -2");
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 3);
}

}  // namespace

}  // namespace mc::test

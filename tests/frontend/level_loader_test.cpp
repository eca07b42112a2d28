/*
 * Checks loading from both sides: a scene that starts its own load and drives a bar, and a
 * hand-built loader that stays idle until Loadlevel is called.
 */
#include "frontend/level_loader.h"

#include <gtest/gtest.h>

#include "frontend/frontend_scene.h"
#include "platform/ui/progress_bar.h"

namespace mc::test {

namespace {

// The loading screen shows the engine's real progress from the frame the load starts in.
TEST_F(FrontendScene, PrewSceneLoadsBuildIndexTwoOnItsOwnShowingRisingProgress) {
  load("PrewScene");
  ProgressBar* bar = named("LoadingBar").getComponent<ProgressBar>();
  EXPECT_FALSE(shown("LoadScreen"));
  frames(1);
  EXPECT_TRUE(shown("LoadScreen"));
  const float first = bar->value;
  EXPECT_GT(first, 0);
  float last = first;
  // Reads the bar only while its own scene is active, and keeps the last value in a local for the
  // checks after the switch. The cap of 200 frames ends the loop if no switch comes.
  for (int i = 0; i < 200 && scene() == "PrewScene"; ++i) {
    EXPECT_GE(bar->value, last);
    last = bar->value;
    frames(1);
  }
  EXPECT_GT(last, first);
  EXPECT_LE(last, 1);
  EXPECT_EQ(world->scenes().activeScene().buildIndex, 2);
}

TEST_F(FrontendScene, ALoaderWithoutAStartIndexWaitsForItsButtonAndABadIndexIsRefused) {
  load("MainMenu");
  Object& o = world->createObject("Loader");
  LevelLoader& loader = o.addComponent<LevelLoader>();
  Object& screen = world->createObject("Screen");
  screen.setActive(false);
  loader.LoadScreen = &screen;
  frames(3);
  EXPECT_FALSE(screen.activeSelf());
  loader.Loadlevel(99);
  frames(3);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace

}  // namespace mc::test

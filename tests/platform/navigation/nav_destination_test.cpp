#include <gtest/gtest.h>

#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

struct ChaseResult {
  Vector3 end;
  int64_t searches = 0;
};

// The target walks along the far side of the wall and then waits; the agent is given the
// target's position every frame.
ChaseResult chase(float replanInterval) {
  NavScene scene;
  scene.groundWithWall();
  scene.surface();
  scene.nav().setReplanInterval(replanInterval);
  NavAgent& agent = scene.agent({0, 0, -6}, 1.0f);
  const int64_t before = scene.nav().pathSearches();
  for (int i = 0; i < 60 * 20; ++i) {
    const float t = std::min(i * NavScene::kFrame / 6.0f, 1.0f);
    EXPECT_TRUE(agent.setDestination(lerp(Vector3(-6, 0, 6), Vector3(6, 0, 6), t)));
    scene.world.frame(NavScene::kFrame);
  }
  EXPECT_LT(agent.velocity().magnitude(), 0.05f);
  return {agent.transform().position(), scene.nav().pathSearches() - before};
}

TEST(NavDestination, SetEveryFrameMovesAlongTheCorridorAndEndsWhereSearchingWouldEnd) {
  const ChaseResult corridor = chase(1.0f);
  const ChaseResult everyFrame = chase(0.0f);  // no interval: every new target is a search
  EXPECT_GT(everyFrame.searches, 300);
  EXPECT_LE(corridor.searches, 22);  // the interval over 20 s, plus leaving the corridor
  EXPECT_LT(distance(corridor.end, everyFrame.end), 0.3f);
  EXPECT_NEAR(distance(corridor.end, {6, 0, 6}), 1.0f, 0.15f);
}

TEST(NavDestination, TargetBehindAWallIsSearchedAgainAtOnce) {
  NavScene scene;
  scene.groundWithWall();
  scene.surface();
  scene.nav().setReplanInterval(100);  // only leaving the corridor can start a search
  NavAgent& agent = scene.agent({0, 0, -10});
  ASSERT_TRUE(agent.setDestination({0, 0, -3}));
  scene.run(0.5f);
  const int64_t before = scene.nav().pathSearches();
  ASSERT_TRUE(agent.setDestination({0, 0, 3}));  // straight on is through the wall
  scene.world.frame(NavScene::kFrame);
  EXPECT_EQ(scene.nav().pathSearches() - before, 1);
  scene.run(15);
  EXPECT_LT(distance(agent.transform().position(), {0, 0, 3}), 0.2f);
}

TEST(NavDestination, UnchangedDestinationStartsNoSearch) {
  NavScene scene;
  scene.groundWithWall();
  scene.surface();
  scene.nav().setReplanInterval(0);
  NavAgent& agent = scene.agent({-15, 0, -10});
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(agent.setDestination({15, 0, -10}));
    scene.world.frame(NavScene::kFrame);
  }
  EXPECT_EQ(scene.nav().pathSearches(), 1);
}

// Agents given the same target share its snap to the mesh; a rebuilt mesh snaps it afresh.
TEST(NavDestination, ASharedTargetStillReachesAfterTheMeshIsRebuilt) {
  NavScene scene;
  scene.groundWithWall();
  NavSurface& surface = scene.surface();
  NavAgent& first = scene.agent({-15, 0, -10});
  NavAgent& second = scene.agent({15, 0, -10});
  const Vector3 target(0, 0, 10);
  ASSERT_TRUE(first.setDestination(target));
  ASSERT_TRUE(second.setDestination(target));
  scene.run(1);
  scene.boxes.clear();
  scene.ground({0, 0, 0}, 25, 25);  // the wall is gone
  ASSERT_TRUE(surface.build());
  for (int i = 0; i < 60 * 12; ++i) {
    ASSERT_TRUE(first.setDestination(target));
    ASSERT_TRUE(second.setDestination(target));
    scene.world.frame(NavScene::kFrame);
  }
  EXPECT_LT(distance(first.transform().position(), target), 1.5f);
  EXPECT_LT(distance(second.transform().position(), target), 1.5f);
}

}  // namespace
}  // namespace mc::test

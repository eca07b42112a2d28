/*
 * Runs agents through a simulated world and checks where they end up, how fast they move, whether
 * they hold a path and how many the crowd counts. The fixture lays ground with a wall and then
 * creates the surface, in that order, because the mesh is made from the ground. A destination only
 * takes effect as frames run, so the tests set one, advance the scene and then read the agent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

// Leaves height out, so that a base offset, 0.5 in the warp test, does not count as distance to a
// goal on the ground.
float flatDistance(Vector3 a, Vector3 b) {
  return Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.groundWithWall();
    scene.surface();
  }
  NavScene scene;
};

// The parameter is the stopping distance; the scene is set up afresh for each value.
class NavAgentStopping : public NavAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentStopping, WalksAroundTheWallAndStopsAtItsStoppingDistance) {
  const float stopping = GetParam();
  const Vector3 goal(0, 0, 6);
  NavAgent& agent = scene.agent({0, 0, -6}, stopping);
  ASSERT_TRUE(agent.setDestination(goal));
  bool facedMotion = false;
  // Frame by frame rather than in one run, as the checks on the wall and the facing must see the
  // whole way and not just its end.
  for (int i = 0; i < 60 * 20; ++i) {
    scene.world.frame(NavScene::kFrame);
    const Vector3 p = agent.transform().position();
    // Never through the wall: crossing its line happens beyond one of its ends.
    if (std::abs(p.z) < 0.5f + agent.radius * 0.5f) {
      EXPECT_GT(std::abs(p.x), 8.0f) << p.z;
    }
    EXPECT_NEAR(p.y, 0, 0.05f);
    const Vector3 v = agent.velocity();
    // The direction of a very slow velocity says little, so facing is judged only above a speed of
    // 1. A dot product of 0.9 means within about 26 degrees, and one such frame is enough.
    if (v.magnitude() > 1 && dot(agent.transform().forward(), v.normalized()) > 0.9f)
      facedMotion = true;
  }
  const float left = flatDistance(agent.transform().position(), goal);
  EXPECT_LE(left, stopping + 0.1f);
  // With a stopping distance of 4 the agent must rest between 3.5 and 4.1 from the goal. With 0
  // this lower bound is negative and only the upper one counts.
  EXPECT_GE(left, stopping - 0.5f);  // stopped on arrival, did not walk on to the goal
  EXPECT_LT(agent.velocity().magnitude(), 0.05f);
  EXPECT_LE(agent.remainingDistance(), stopping + 0.1f);
  // Arriving does not drop the path.
  EXPECT_TRUE(agent.hasPath());
  EXPECT_TRUE(facedMotion);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavAgentStopping, ::testing::Values(0.0f, 1.5f, 4.0f));

TEST_F(NavAgentTest, SpeedLimitsHowFarItGetsInATime) {
  NavAgent& agent = scene.agent({-15, 0, -10});
  agent.speed = 2;
  agent.acceleration = 100;
  ASSERT_TRUE(agent.setDestination({15, 0, -10}));
  scene.run(5);
  const float travelled = agent.transform().position().x + 15;
  // 5 s at speed 2 make 10 m. Getting up to speed at 100 takes 0.02 s and costs about 0.02 m, well
  // within the tolerance.
  EXPECT_NEAR(travelled, 10, 0.5f);
  EXPECT_NEAR(agent.velocity().magnitude(), 2, 0.05f);
}

TEST_F(NavAgentTest, DisabledAgentLeavesTheCrowdAndStandsStill) {
  NavAgent& agent = scene.agent({-15, 0, -10});
  ASSERT_TRUE(agent.setDestination({15, 0, -10}));
  scene.run(1);
  EXPECT_EQ(scene.nav().agentCount(), 1);
  agent.setEnabled(false);
  // Read without a frame in between: disabling takes the agent out of the crowd at once.
  EXPECT_EQ(scene.nav().agentCount(), 0);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination({15, 0, -10}));
  const Vector3 at = agent.transform().position();
  scene.run(1);
  EXPECT_EQ(agent.transform().position(), at);
  EXPECT_EQ(agent.velocity(), Vector3::zero());

  agent.setEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());  // a re-enabled agent starts without a path
  ASSERT_TRUE(agent.setDestination({15, 0, -10}));
  scene.run(10);
  EXPECT_LT(flatDistance(agent.transform().position(), {15, 0, -10}), 0.2f);
}

TEST_F(NavAgentTest, DestroyedAgentOrObjectLeavesTheCrowd) {
  NavAgent& gone = scene.agent({-15, 0, -10});
  NavAgent& goneWithObject = scene.agent({-15, 0, -12});
  NavAgent& stays = scene.agent({-15, 0, -14});
  for (NavAgent* a : {&gone, &goneWithObject, &stays}) ASSERT_TRUE(a->setDestination({15, 0, -12}));
  scene.run(0.5f);
  // One agent goes by its component alone and one with its whole object; both ways must free the
  // crowd slot. The count is read after a frame has run.
  scene.world.destroy(gone);
  scene.world.destroy(goneWithObject.object());
  scene.world.frame(NavScene::kFrame);
  EXPECT_EQ(scene.nav().agentCount(), 1);
  // The freed crowd slots are reused without disturbing the remaining agent.
  NavAgent& newcomer = scene.agent({-15, 0, -8});
  ASSERT_TRUE(newcomer.setDestination({15, 0, -8}));
  scene.run(12);
  EXPECT_LT(flatDistance(stays.transform().position(), {15, 0, -12}), 1.0f);
  EXPECT_LT(flatDistance(newcomer.transform().position(), {15, 0, -8}), 1.0f);
}

TEST_F(NavAgentTest, DestinationFarFromTheMeshIsRefused) {
  NavAgent& agent = scene.agent({-15, 0, -10});
  EXPECT_FALSE(agent.setDestination({500, 0, 500}));
  // Straight above the mesh is refused as well, so height counts in finding the nearest point.
  EXPECT_FALSE(agent.setDestination({0, 50, 0}));
  scene.run(1);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(distance(agent.transform().position(), {-15, 0, -10}), 0.01f);
}

TEST(NavAgentNoMesh, OffTheMeshOrWithoutOneTheAgentStaysAndRefuses) {
  NavScene scene;
  // Created before there is a mesh, so it has to be refused now and picked up later without being
  // created again.
  NavAgent& early = scene.agent({0, 0, 0});
  EXPECT_FALSE(early.setDestination({1, 0, 1}));
  EXPECT_FALSE(early.warp({1, 0, 1}));
  scene.run(0.2f);
  scene.ground({0, 0, 0}, 10, 10);
  scene.surface();
  // Joins the crowd once a mesh exists.
  EXPECT_TRUE(early.isOnNavMesh());
  NavAgent& floating = scene.agent({0, 30, 0});
  EXPECT_FALSE(floating.isOnNavMesh());
  EXPECT_FALSE(floating.setDestination({1, 0, 1}));
  scene.run(0.5f);
  EXPECT_EQ(floating.transform().position(), Vector3(0, 30, 0));
  // One warning for the whole test, in spite of three refused calls and many frames off the mesh.
  EXPECT_EQ(scene.world.log().count("NavAgent is not on the navigation mesh"), 1);
}

TEST(NavAgentUnreachable, WalksToTheNearestReachablePointWithoutSearchingEveryFrame) {
  NavScene scene;
  scene.ground({0, 0, 0}, 10, 10);
  scene.ground({20, 0, 0}, 5, 5);  // an island 5 m beyond the ground's edge at x = 10
  scene.surface();
  NavAgent& agent = scene.agent({-5, 0, 0});
  // The counter covers the whole navigation world, so only the difference is judged: 600 calls may
  // cost at most 12 searches.
  const int64_t before = scene.nav().pathSearches();
  for (int i = 0; i < 60 * 10; ++i) {
    // Accepted although no path leads there, since the point itself lies on the island's mesh.
    ASSERT_TRUE(agent.setDestination({20, 0, 0}));
    scene.world.frame(NavScene::kFrame);
  }
  const Vector3 p = agent.transform().position();
  // The agent's centre stops one radius short of the edge: for a radius of 0.5 that is x = 9.5.
  EXPECT_NEAR(p.x, 10 - agent.radius, 0.5f);
  EXPECT_NEAR(p.z, 0, 0.5f);
  EXPECT_LT(agent.velocity().magnitude(), 0.05f);
  EXPECT_TRUE(agent.hasPath());
  // One search per replan interval at most, not one per frame.
  EXPECT_LE(scene.nav().pathSearches() - before, 12);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
  NavAgent& agent = scene.agent({-15, 0, -10});
  agent.baseOffset = 0.5f;
  ASSERT_TRUE(agent.setDestination({15, 0, 10}));
  scene.run(0.5f);
  // No frame runs before the checks, so the position, the offset height and the zero velocity must
  // all be set by the call itself.
  ASSERT_TRUE(agent.warp({10, 0, 10}));
  EXPECT_LT(flatDistance(agent.transform().position(), {10, 0, 10}), 0.01f);
  EXPECT_NEAR(agent.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(agent.velocity(), Vector3::zero());

  // A refused warp must leave the agent where it was.
  EXPECT_FALSE(agent.warp({300, 0, 300}));
  EXPECT_LT(flatDistance(agent.transform().position(), {10, 0, 10}), 0.01f);
  // The destination is not set again, so covering the last 5 m shows that the warp kept it.
  scene.run(5);
  EXPECT_LT(flatDistance(agent.transform().position(), {15, 0, 10}), 0.2f);
  EXPECT_NEAR(agent.transform().position().y, 0.5f, 0.05f);
}

TEST_F(NavAgentTest, StoppedAgentBrakesAndResumesItsPath) {
  NavAgent& agent = scene.agent({-15, 0, -10});
  ASSERT_TRUE(agent.setDestination({15, 0, -10}));
  scene.run(2);
  agent.isStopped = true;
  // Time to brake; the position is taken only afterwards, so that the braking way does not count
  // as drift.
  scene.run(1.5f);
  EXPECT_LT(agent.velocity().magnitude(), 0.01f);
  const Vector3 at = agent.transform().position();
  scene.run(1);
  EXPECT_LT(distance(agent.transform().position(), at), 0.01f);
  EXPECT_TRUE(agent.hasPath());
  // Clearing the flag is enough to go on, with no new setDestination.
  agent.isStopped = false;
  scene.run(10);
  EXPECT_LT(flatDistance(agent.transform().position(), {15, 0, -10}), 0.2f);
}

TEST_F(NavAgentTest, ManyAgentsAllJoinTheCrowd) {
  std::vector<NavAgent*> agents;
  agents.reserve(300);
  for (int i = 0; i < 300; ++i) {
    const int row = i / 30;
    // Ten rows of 30, with x from -18 to 16.8 and z from -18 to -4.5, so they all start on one
    // side of the wall and the goal lies on the other.
    agents.push_back(&scene.agent({-18.0f + (i % 30) * 1.2f, 0, -18.0f + row * 1.5f}));
  }
  for (NavAgent* a : agents) {
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->setDestination({0, 0, 10}));
  }
  scene.run(1);
  // A pending path counts too, as 300 searches need not all be done within a second.
  for (NavAgent* a : agents) EXPECT_TRUE(a->hasPath() || a->pathPending());
}

}  // namespace
}  // namespace mc::test

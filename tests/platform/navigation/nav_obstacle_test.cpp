/*
 * Checks that obstacles hold agents off without being moved themselves, and that the navigation
 * world tells reachable points from others. Obstacles and agents share one scene, and chase()
 * sends an agent to its goal again before every frame. Most checks aim at the very spot where an
 * obstacle stands or stood, so the distance left shows whether it is in the way.
 */
#include "platform/navigation/nav_obstacle.h"

#include <gtest/gtest.h>

#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

float flatDistance(Vector3 a, Vector3 b) {
  return Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

class NavObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.ground({0, 0, 0}, 20, 20);
    scene.surface();
  }
  NavObstacle& obstacle(Vector3 at, float radius) {
    Object& o = scene.world.createObject("Obstacle");
    o.transform().setPosition(at);
    NavObstacle& obstacle = o.addComponent<NavObstacle>();
    obstacle.radius = radius;
    return obstacle;
  }
  void chase(NavAgent& agent, Vector3 goal, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / NavScene::kFrame); i < n; ++i) {
      agent.setDestination(goal);
      scene.world.frame(NavScene::kFrame);
    }
  }
  NavScene scene;
};

// An agent sent to where an obstacle stands stops beside it and never pushes it.
TEST_F(NavObstacleTest, AnAgentStopsBesideItAndLeavesItWhereItStands) {
  NavObstacle& o = obstacle({5, 0, 0}, 2);
  // Starts slightly off the line through the obstacle's centre, so the approach is not exactly
  // head-on.
  NavAgent& agent = scene.agent({-12, 0, 0.3f});
  agent.radius = 1.3f;
  float closest = 100;
  for (int i = 0; i < 60 * 10; ++i) {
    // Exactly one frame at a time, so the closest approach is taken over the whole way.
    chase(agent, {5, 0, 0}, NavScene::kFrame);
    closest = std::min(closest, flatDistance(agent.transform().position(), {5, 0, 0}));
  }
  EXPECT_TRUE(o.isOnNavMesh());
  EXPECT_EQ(o.transform().position(), Vector3(5, 0, 0));
  // The radii add up to 3.3. The lower bound allows some overlap but stays outside the obstacle's
  // own 2, and the upper one allows 1.2 beyond contact.
  EXPECT_GT(closest, 2.4f) << "kept out of the obstacle";
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 4.5f);
  const Vector3 rest = agent.transform().position();
  chase(agent, {5, 0, 0}, 1);
  EXPECT_EQ(agent.velocity(), Vector3::zero());
  EXPECT_EQ(agent.transform().position(), rest);
}

// Moved by something else, it stands at its object's new place; disabled, it leaves the crowd.
TEST_F(NavObstacleTest, FollowsItsObjectAndLeavesTheCrowdWhenDisabled) {
  NavObstacle& o = obstacle({5, 0, 0}, 2);
  NavAgent& agent = scene.agent({-12, 0, 0});
  scene.run(0.1f);
  // 8 m off the agent's line, so the old place must now be free to within 0.1.
  o.transform().setPosition({-5, 0, 8});
  chase(agent, {5, 0, 0}, 8);
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.1f);
  // Sends the agent away first, so that the obstacle is not put back on top of it.
  chase(agent, {-12, 0, 0}, 6);
  o.transform().setPosition({5, 0, 0});
  chase(agent, {5, 0, 0}, 8);
  EXPECT_GT(flatDistance(agent.transform().position(), {5, 0, 0}), 2.4f) << "held off";
  o.setEnabled(false);
  EXPECT_FALSE(o.isOnNavMesh());
  chase(agent, {5, 0, 0}, 4);
  EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.1f);
  o.setEnabled(true);
  // Frames run before joining again is checked, while leaving was checked at once.
  scene.run(0.1f);
  EXPECT_TRUE(o.isOnNavMesh());
}

TEST(NavReachable, OnlyPointsWithAFullPathAreReachable) {
  NavScene scene;
  scene.ground({0, 0, 0}, 10, 10);
  scene.ground({40, 0, 0}, 5, 5);  // an island
  scene.surface();
  NavAgent& agent = scene.agent({-5, 0, 0});
  scene.run(0.1f);
  Vector3 onMesh;
  EXPECT_TRUE(scene.nav().reachable(agent, {6, 0, 3}, 1, onMesh));
  EXPECT_LT(flatDistance(onMesh, {6, 0, 3}), 0.1f);
  // The island has a mesh of its own, so the point is found but no path leads to it.
  EXPECT_FALSE(scene.nav().reachable(agent, {40, 0, 0}, 1, onMesh));
  // 15 m from the ground's edge and 10 m from the island's, so no mesh is near.
  EXPECT_FALSE(scene.nav().reachable(agent, {25, 0, 0}, 1, onMesh)) << "off the mesh";
}

}  // namespace
}  // namespace mc::test

/*
 * Checks when a navigation mesh exists and what it covers as surfaces are added, rebuilt and
 * destroyed. The tests fill the scene's boxes, then add a surface, whose awake builds the mesh;
 * after changing boxes or layers they call build() themselves. Results are read by sampling
 * positions or by seeing where an agent ends up after some simulated seconds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

TEST(NavSurface, BuildsOnAwakeFromTheProvidedBoxes) {
  NavScene scene;
  scene.ground({0, 0, 0}, 10, 10);
  EXPECT_FALSE(scene.nav().hasMesh());
  scene.surface();
  EXPECT_TRUE(scene.nav().hasMesh());
  Vector3 hit;
  EXPECT_TRUE(scene.nav().samplePosition({3, 0.5f, 3}, 1, hit));
  EXPECT_NEAR(hit.y, 0, 0.01f);
  EXPECT_FALSE(scene.nav().samplePosition({30, 0, 30}, 1, hit));
}

TEST(NavSurface, LayersMaskSelectsTheBoxes) {
  NavScene scene;
  scene.ground({0, 0, 0}, 10, 10, 0);
  scene.ground({40, 0, 0}, 10, 10, 5);
  NavSurface& surface = scene.surface();
  Vector3 hit;
  EXPECT_TRUE(scene.nav().samplePosition({40, 0, 0}, 1, hit));
  surface.layers = 1 << 0;
  ASSERT_TRUE(surface.build());
  EXPECT_TRUE(scene.nav().samplePosition({0, 0, 0}, 1, hit));
  EXPECT_FALSE(scene.nav().samplePosition({40, 0, 0}, 1, hit));
  // No box is on layer 3, so the build fails for want of input and the mesh of the build before it
  // is gone too.
  surface.layers = 1 << 3;
  EXPECT_FALSE(surface.build());
  EXPECT_FALSE(scene.nav().hasMesh());
  EXPECT_TRUE(scene.world.log().contains("Navigation mesh not built: no input geometry"));
}

TEST(NavSurface, SkipsBadBoxesAndOnlyWalkableTopsCount) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  NavScene scene;
  // The two NaN boxes are skipped, but the tilted one still counts as input, which is why the log
  // says no walkable surface rather than no input geometry.
  scene.boxes.push_back({{nan, 0, 0}, {1, 1, 1}, {}, 0});
  scene.boxes.push_back({{0, 0, 0}, {1, 1, 1}, {nan, 0, 0, 1}, 0});
  // Tilted 60 degrees: steeper than the default 45 degree slope limit.
  scene.boxes.push_back({{0, 0, 0}, {10, 0.5f, 10}, Quaternion::euler(60, 0, 0), 0});
  scene.surface();
  EXPECT_FALSE(scene.nav().hasMesh());
  EXPECT_TRUE(scene.world.log().contains("Navigation mesh not built: no walkable surface"));
  // Turned about the vertical only, so its top stays level at y = -0.5 + 0.5 = 0.
  scene.boxes.push_back({{0, -0.5f, 30}, {10, 0.5f, 10}, Quaternion::euler(0, 30, 0), 0});
  EXPECT_TRUE(scene.surface().build());
  Vector3 hit;
  EXPECT_TRUE(scene.nav().samplePosition({0, 0, 30}, 1, hit));
}

TEST(NavSurface, RebuildKeepsAgentsAndTheirDestinations) {
  NavScene scene;
  scene.groundWithWall();
  NavSurface& surface = scene.surface();
  NavAgent& agent = scene.agent({-15, 0, -10});
  ASSERT_TRUE(agent.setDestination({15, 0, 10}));
  scene.run(1);
  // Added while the agent is under way; reaching the goal afterwards shows that the rebuild kept
  // its destination.
  scene.boxes.push_back({{0, 1, -5}, {1, 1, 1}, {}, 0});
  ASSERT_TRUE(surface.build());
  EXPECT_TRUE(agent.isOnNavMesh());
  scene.run(15);
  EXPECT_LT(distance(agent.transform().position(), {15, 0, 10}), 0.2f);
}

TEST(NavSurface, DestroyingTheSurfaceDropsItsMeshAndAgentsStandStill) {
  NavScene scene;
  scene.groundWithWall();
  NavSurface& surface = scene.surface();
  NavAgent& agent = scene.agent({-15, 0, -10});
  ASSERT_TRUE(agent.setDestination({15, 0, -10}));
  scene.run(1);
  scene.world.destroy(surface.object());
  // The destroyed surface goes with this frame, so the checks come after it.
  scene.world.frame(NavScene::kFrame);
  EXPECT_FALSE(scene.nav().hasMesh());
  EXPECT_FALSE(agent.isOnNavMesh());
  const Vector3 at = agent.transform().position();
  scene.run(1);
  EXPECT_EQ(agent.transform().position(), at);
  EXPECT_FALSE(agent.setDestination({15, 0, -10}));
}

TEST(NavSurface, ALaterSurfaceKeepsItsMeshWhenAnEarlierOneIsDestroyed) {
  NavScene scene;
  scene.ground({0, 0, 0}, 10, 10);
  NavSurface& first = scene.surface();
  scene.surface();
  scene.world.destroy(first.object());
  scene.world.frame(NavScene::kFrame);
  EXPECT_TRUE(scene.nav().hasMesh());
}

}  // namespace
}  // namespace mc::test

#include <gtest/gtest.h>

#include "nav_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace mc::test {
namespace {

BoxCollider& box(World& world, const char* name, Vector3 center, Vector3 size) {
  Object& o = world.createObject(name);
  o.transform().setPosition(center);
  BoxCollider& c = o.addComponent<BoxCollider>();
  c.setSize(size);
  return c;
}

// The scene's static colliders are the mesh's input: an agent walks around a collider wall,
// while a box on a rigid body and a trigger box in its way are no obstacles.
TEST(StaticColliderGeometry, AgentsWalkAroundStaticCollidersOnly) {
  NavScene scene;
  box(scene.world, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  box(scene.world, "Wall", {0, 1, 0}, {16, 2, 1});
  BoxCollider& crate = box(scene.world, "Crate", {12, 1, 0}, {6, 2, 1});
  crate.object().addComponent<RigidBody>().setIsKinematic(true);
  box(scene.world, "Zone", {-12, 1, 0}, {6, 2, 1}).setIsTrigger(true);
  scene.surface();
  NavAgent& agent = scene.agent({0, 0, -6});
  scene.run(0.1f);
  ASSERT_TRUE(agent.setDestination({0, 0, 6}));
  float minAbsX = 100;
  for (int i = 0; i < 60 * 20; ++i) {
    scene.world.frame(NavScene::kFrame);
    const Vector3 p = agent.transform().position();
    if (std::fabs(p.z) < 0.6f) minAbsX = std::min(minAbsX, std::fabs(p.x));
  }
  EXPECT_LT(distance(agent.transform().position(), Vector3(0, 0, 6)), 0.5f);
  EXPECT_GT(minAbsX, 7.5f) << "it went around the wall, not through it";
}

}  // namespace
}  // namespace mc::test

/*
 * Throws balls at breakable boxes, or calls Break() on them, and checks what is left in the world.
 * Breaking turns off the box's collider and renderer and puts pieces tagged "Shard" into the
 * world, so the tests read the state both from the box and from a count of that tag. A manager's
 * ResetAll() undoes it: the pieces go, the components come back on and the box can be broken
 * again.
 */
#include "platform/kits/breakables/breakable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kits/breakables/breakable_manager.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/mesh_renderer.h"

namespace mc::test {
namespace {

class Breakables : public PhysicsScene {
 protected:
  // A whole box of 1 m at `at` (scaled by `scale`) that breaks into the two "Shard" halves.
  Breakable& breakable(const std::string& name, Vector3 at, float scale = 1) {
    BoxCollider& c = box(name, at);
    c.transform().setLocalScale(Vector3::one() * scale);
    c.object().addComponent<MeshRenderer>();
    Breakable& b = c.object().addComponent<Breakable>();
    b.fragments = {world->templates().get("Shards")};
    // The threshold the throws below are measured against, as mass x speed.
    b.breakImpulse = 10;
    return b;
  }
  // A ball flying down +z without gravity.
  RigidBody& throwBall(float mass, float speed) {
    RigidBody& rb = ball("ball", {0, 0, 0}, 0.25f, mass);
    rb.setUseGravity(false);
    rb.setVelocity({0, 0, speed});
    return rb;
  }
  int shards() { return world->countWithTag("Shard"); }
};

struct Throw {
  float mass;
  float speed;  // the impulse it takes to stop it is mass x speed
  bool breaks;
};

TEST_F(Breakables, AnImpactAtTheThresholdShattersItAndALighterOneDoesNot) {
  // Against the threshold of 10, the products 5 and 9 leave the crate whole, while 12, 20 and 20
  // break it. Neither factor decides alone: 4 kg at 5 m/s breaks it and 1 kg at 9 m/s does not.
  for (Throw t : {Throw{1, 5, false}, Throw{1, 9, false}, Throw{1, 12, true}, Throw{4, 5, true},
                  Throw{0.5f, 40, true}}) {
    SCOPED_TRACE(std::to_string(t.mass) + " kg at " + std::to_string(t.speed) + " m/s");
    // The old world is gone before the new one is built, and with it the shards and the ball of
    // the previous throw, which would otherwise spoil the count. The new one needs the test assets
    // again, because the "Shards" template is looked up in it.
    world.reset();
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    world = std::make_unique<World>(settings);
    Breakable& b = breakable("crate", {0, 0, 3}, 2);
    steps(1);
    throwBall(t.mass, t.speed);
    steps(40);
    EXPECT_EQ(b.broken, t.breaks);
    EXPECT_EQ(shards(), t.breaks ? 2 : 0);
    EXPECT_EQ(b.object().getComponent<BoxCollider>()->enabled(), !t.breaks);
    EXPECT_EQ(b.object().getComponent<MeshRenderer>()->enabled(), !t.breaks);
    if (t.breaks) {
      ASSERT_TRUE(b.pieces());
      EXPECT_EQ(b.pieces()->transform().lossyScale(), Vector3(2, 2, 2)) << "sized as the whole";
    }
  }
}

// A breakable crate with its own body rests on the floor under its weight, unbroken.
TEST_F(Breakables, ResettingAllMakesEveryOneWholeAtHome) {
  floor();
  Breakable& a = breakable("a", {-3, 0.5f, 0});
  Breakable& b = breakable("b", {0, 0.5f, 0});
  Breakable& crate = breakable("crate", {3, 0.5f, 0});
  crate.object().addComponent<RigidBody>().setMass(2);
  Object& shelf = world->createObject("shelf");
  shelf.setActive(false);
  Breakable& stored = breakable("stored", {6, 0.5f, 0});
  // Under an inactive parent the box is itself inactive in the hierarchy, yet Break() and the
  // reset must still reach it.
  stored.transform().setParent(&shelf.transform());
  Breakable& ruin = breakable("ruin", {9, 0.5f, 0});
  ruin.broken = true;  // as a scene may set it: it starts in pieces
  Object& manager = world->createObject("manager");
  BreakableManager& m = manager.addComponent<BreakableManager>();
  steps(60);
  EXPECT_FALSE(crate.broken) << "its own weight is far below the threshold";
  EXPECT_TRUE(ruin.pieces());
  EXPECT_FALSE(ruin.object().getComponent<BoxCollider>()->enabled());
  // Pushes the crate away from where it started before it breaks, so that the later position check
  // has a displacement to undo.
  crate.object().getComponent<RigidBody>()->setVelocity({0, 0, 4});
  steps(5);
  a.Break();
  crate.Break();
  stored.Break();
  steps(30);
  // Four are broken by now, a, crate, stored and ruin, at two shards each. The box b was never
  // touched.
  EXPECT_EQ(shards(), 8) << "the one on the inactive shelf breaks too, its pieces in the world";
  EXPECT_FALSE(b.broken);
  m.ResetAll();
  steps(1);
  EXPECT_EQ(shards(), 0);
  for (Breakable* each : {&a, &b, &crate, &stored, &ruin}) {
    SCOPED_TRACE(each->object().name());
    EXPECT_FALSE(each->broken);
    EXPECT_TRUE(each->object().getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(each->object().getComponent<MeshRenderer>()->enabled());
  }
  EXPECT_TRUE(crate.object().getComponent<RigidBody>()->enabled());
  EXPECT_NEAR(crate.transform().position().z, 0, 1e-4f) << "back where it started";
  // Whole again, it breaks again.
  steps(1);
  // throwBall() starts the ball at the origin flying along +z. Moving it to x = -3, 3 m in front
  // of box a, puts that box in its path with 4 x 10 = 40, well over the threshold.
  throwBall(4, 10).transform().setPosition({-3, 0.5f, -3});
  steps(40);
  EXPECT_TRUE(a.broken);
}

}  // namespace
}  // namespace mc::test

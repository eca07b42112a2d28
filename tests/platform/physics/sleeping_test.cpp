/*
 * Checks that a sleeping body stays exactly where it is until something wakes it, and that outside
 * changes still reach it while it sleeps. The shared fixture lets a ball settle on the floor and
 * fall asleep; the cases then move it or its parent, throw another ball at it, change its layer,
 * or move colliders that have no body. After some steps they compare transforms, sleep state and
 * raycast hits, so both directions are covered: transform to simulation and simulation back to
 * transform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/math/math_expect.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

// A ball under a plain holder object, resting asleep on the floor at the origin, and an empty
// shelf at (3, 1.5, 0).
class PhysicsSleeping : public PhysicsScene {
 protected:
  PhysicsSleeping() {
    floor();
    holder = &object("holder", {0, 0, 0});
    shelf = &object("shelf", {3, 1.5f, 0});
    resting = &ball("resting", {0, 0.5f, 0});
    resting->transform().setParent(&holder->transform());
    steps(150);
    // EXPECT is used because the fatal ASSERT macros of GoogleTest return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(resting->isSleeping()) << "settled and asleep";
  }

  Object* holder;
  Object* shelf;
  RigidBody* resting;
};

struct MoveCase {
  const char* name;
  // Puts the sleeping ball about (3, 2, 0) in the world.
  std::function<void(RigidBody&, Object& holder, Object& shelf)> move;
};

class PhysicsSleepingMoves : public PhysicsSleeping,
                             public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsSleepingMoves, WakeTheBodyWhichFallsFromWhereItWasPut) {
  GetParam().move(*resting, *holder, *shelf);
  steps(1);
  EXPECT_FALSE(resting->isSleeping());
  EXPECT_NEAR(resting->transform().position().x, 3, 1e-4f);
  // A ball that woke at its old place would be near y 0.5, so the 1.9 limit shows that it starts
  // to fall from the new one.
  EXPECT_GT(resting->transform().position().y, 1.9f);
  EXPECT_LT(resting->transform().position().y, 2) << "falling";
  steps(100);
  expectNear(resting->transform().position(), {3, 0.5f, 0}, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsSleepingMoves,
                         ::testing::Values(MoveCase{"Position",
                                                    [](RigidBody& rb, Object&, Object&) {
                                                      rb.transform().setPosition({3, 2, 0});
                                                    }},
                                           MoveCase{"MovePosition",
                                                    [](RigidBody& rb, Object&, Object&) {
                                                      rb.movePosition({3, 2, 0});
                                                    }},
                                           MoveCase{"ParentMoved",
                                                    [](RigidBody&, Object& holder, Object&) {
                                                      // The ball sits at about (0, 0.5, 0) under the
                                                      // holder, so moving the holder to (3, 1.5, 0) puts
                                                      // it at (3, 2, 0) without touching the ball itself.
                                                      holder.transform().setPosition({3, 1.5f, 0});
                                                    }},
                                           MoveCase{"Reparented",
                                                    [](RigidBody& rb, Object&, Object& shelf) {
                                                      // Passing false keeps the local position instead of
                                                      // the world one, so the ball's (0, 0.5, 0) is now
                                                      // counted from the shelf at (3, 1.5, 0) and comes
                                                      // out at (3, 2, 0).
                                                      rb.transform().setParent(&shelf.transform(),
                                                                               false);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSleeping, ABodyWokenByAContactWritesItsMotionBack) {
  RigidBody& thrown = ball("thrown", {-3, 0.5f, 0});
  thrown.setVelocity({6, 0, 0});
  steps(1);
  EXPECT_TRUE(resting->isSleeping()) << "not reached yet";
  // The surfaces start 2 m apart, from x -2.5 to -0.5. At 6 m/s that takes about 17 steps, so one
  // step is too few to touch and these 40 are enough.
  steps(40);
  EXPECT_GT(resting->velocity().x, 0.1f) << "pushed";
  const float x = resting->transform().position().x;
  EXPECT_GT(x, 0.3f) << "and its transform follows";
  steps(5);
  EXPECT_GT(resting->transform().position().x, x) << "while it rolls on";
}

// An off-centre, turned compound body put to sleep while another body moves nearby: nothing
// writes a recomputed pose back, so not even rounding moves it.
TEST_F(PhysicsSleeping, AnUntouchedSleepingBodyKeepsItsTransformExactly) {
  Object& crate = object("crate", {5.3f, 3.7f, -1.1f});
  crate.transform().setRotation(Quaternion::euler({11, 37, 5}));
  Object& lid = object("lid", {0, 0, 0}, &crate.transform());
  lid.transform().setLocalPosition({0.31f, 0.47f, 0.13f});
  lid.transform().setLocalRotation(Quaternion::euler({0, 0, 23}));
  lid.addComponent<BoxCollider>().setSize({0.7f, 0.2f, 0.9f});
  crate.addComponent<SphereCollider>().setRadius(0.3f);
  RigidBody& body = crate.addComponent<RigidBody>();
  body.setUseGravity(false);
  body.sleep();
  const Vector3 p = crate.transform().position();
  const Quaternion r = crate.transform().rotation();
  const Vector3 lidAt = lid.transform().position();
  const Vector3 rest = resting->transform().position();
  // The falling ball keeps the simulation busy, so the crate's pose is compared after steps that
  // really moved something.
  RigidBody& bouncer = ball("bouncer", {8, 3, 0});
  steps(100);
  EXPECT_TRUE(body.isSleeping());
  EXPECT_LT(bouncer.transform().position().y, 1) << "the other body moved";
  EXPECT_EQ(crate.transform().position(), p);
  EXPECT_EQ(crate.transform().rotation(), r);
  EXPECT_EQ(lid.transform().position(), lidAt);
  EXPECT_EQ(resting->transform().position(), rest) << "asleep since the scene began";
}

TEST_F(PhysicsSleeping, ALayerChangeReachesASleepingBody) {
  physics().ignoreLayerCollision(0, 8);
  steps(1);
  EXPECT_TRUE(resting->isSleeping());
  resting->object().setLayer(8);
  // This step lets the layer change arrive while the ball has not yet been woken. The wake-up is
  // then explicit, so the test does not depend on whether changing a layer wakes a body.
  steps(1);
  resting->wakeUp();
  steps(20);
  EXPECT_LT(resting->transform().position().y, 0) << "falls through the floor it now ignores";
}

// Colliders without a body follow their transform (here their parent's move) while every body
// sleeps: queries find them where they went after the next step.
TEST_F(PhysicsSleeping, StaticAndTriggerCollidersFollowAMovedParent) {
  Object& rig = object("rig", {0, 0, 0});
  BoxCollider& wall = box("wall", {0, 2, 10});
  wall.transform().setParent(&rig.transform());
  BoxCollider& gate = box("gate", {0, 2, 12});
  gate.setIsTrigger(true);
  gate.transform().setParent(&rig.transform());
  steps(1);
  rig.transform().setPosition({20, 0, 0});
  steps(1);
  EXPECT_TRUE(resting->isSleeping());
  // Rays from opposite ends meet the two boxes in turn: going up z the wall at 10 comes first,
  // going down z the gate at 12 does. The gate is a trigger, so the query has to include triggers.
  auto hit = physics().raycast({20, 2, 0}, {0, 0, 1}, 100, kAllLayers, TriggerMode::Include);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &wall);
  hit = physics().raycast({20, 2, 20}, {0, 0, -1}, 100, kAllLayers, TriggerMode::Include);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &gate);
  EXPECT_FALSE(physics().raycast({0, 2, 0}, {0, 0, 1}, 100, kAllLayers, TriggerMode::Include))
      << "nothing left where they were";
}

}  // namespace
}  // namespace mc::test

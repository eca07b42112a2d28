#include "enemies/my_explosion.h"

#include <gtest/gtest.h>

#include "platform/math/math_expect.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

// An explosion at the origin with radius 10 and push 100, and weightless balls of mass 1 around
// it: a force F over one 0.02 s step leaves a ball with velocity F × 0.02.
class MyExplosionTest : public PhysicsScene {
 protected:
  MyExplosion& explosion(forceDirections direction, float delay = 0) {
    MyExplosion& e = object("explosion", Vector3::zero()).addComponent<MyExplosion>();
    e.Radius = 10;
    e.pushForce = 100;
    e.forceDirection = direction;
    e.ExplosionDelay = delay;
    return e;
  }
  RigidBody& weightless(const std::string& name, Vector3 position, float radius = 0.5f) {
    RigidBody& rb = ball(name, position, radius);
    rb.setUseGravity(false);
    return rb;
  }
  static Vector3 forceOf(const RigidBody& rb) { return rb.velocity() / kStep; }
};

TEST_F(MyExplosionTest, PushesAlongTheChosenDirectionWithLinearFalloff) {
  struct Case {
    forceDirections direction;
    Vector3 force;  // on a ball 3 units along +x: falloff 0.7
  } cases[] = {
      {forceDirections::Forward, {70, 0, 0}},
      {forceDirections::Up, {0, 70, 0}},
      {forceDirections::Forward_Up, {70, 35, 0}},
      {static_cast<forceDirections>(7), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    world->clearScene();
    RigidBody& near = weightless("near", {3, 0, 0});
    RigidBody& behind = weightless("behind", {0, 0, -6});  // falloff 0.4, pushed along -z
    MyExplosion& e = explosion(c.direction);
    Ref<Object> blast = &e.object();
    steps(4);
    EXPECT_FALSE(blast) << "the explosion removes itself";
    expectNear(forceOf(near), c.force, 0.05f);
    const Vector3 turned = {0, c.force.y * 4 / 7, -c.force.x * 4 / 7};
    expectNear(forceOf(behind), turned, 0.05f);
    // The torque is the collider's forward axis (+z here) × 100 in the body's frame.
    if (c.force == Vector3::zero())
      EXPECT_EQ(near.angularVelocity(), Vector3::zero()) << "an unknown direction skips the torque";
    else
      EXPECT_GT(near.angularVelocity().z, 0);
  }
}

TEST_F(MyExplosionTest, ReachesOnlyRigidBodiesOnItsLayersAndPullsThoseCentredOutside) {
  // The ball's centre is 11 from the blast but its surface reaches inside: falloff -0.1.
  RigidBody& outside = weightless("outside", {11, 0, 0}, 2);
  RigidBody& masked = weightless("masked", {0, 0, 3});
  masked.object().setLayer(9);
  BoxCollider& wall = box("wall", {0, 0, -3});  // no rigid body: skipped
  MyExplosion& e = explosion(forceDirections::Forward);
  e.DetectLayer = ~(1 << 9);
  steps(4);
  expectNear(forceOf(outside), {-10, 0, 0}, 0.05f);
  EXPECT_EQ(masked.velocity(), Vector3::zero());
  EXPECT_EQ(wall.transform().position(), Vector3(0, 0, -3));
}

TEST_F(MyExplosionTest, PushesABodyOncePerColliderFound) {
  RigidBody& single = weightless("single", {0, 0, 5});
  RigidBody& twice = weightless("twice", {0, 0, -5});
  object("second collider", {0, 0, -5}, &twice.transform())
      .addComponent<BoxCollider>()
      .setSize({0.5f, 0.5f, 0.5f});
  explosion(forceDirections::Forward);
  steps(4);
  expectNear(forceOf(single), {0, 0, 50}, 0.05f);
  expectNear(forceOf(twice), {0, 0, -100}, 0.05f);
}

TEST_F(MyExplosionTest, DelayRunsInScaledTimeAndStandsStillWhilePaused) {
  RigidBody& near = weightless("near", {3, 0, 0});
  Ref<Object> blast = &explosion(forceDirections::Forward, 1).object();
  runFor(0.5f, kStep);
  world->setTimeScale(0);
  runFor(5, kStep);
  EXPECT_TRUE(blast) << "no scaled time passes while paused";
  EXPECT_EQ(near.velocity(), Vector3::zero());
  world->setTimeScale(1);
  runFor(0.4f, kStep);
  EXPECT_TRUE(blast);
  runFor(0.2f, kStep);
  EXPECT_FALSE(blast);
  EXPECT_GT(near.velocity().x, 0);
}

}  // namespace
}  // namespace mc::test

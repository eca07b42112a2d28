/*
 * Drives rigid bodies through a physics scene in fixed 0.02 s steps and compares velocity,
 * position and sleep state with values worked out by hand. A case builds its bodies with the scene
 * helpers, sets flags, forces or a new transform, runs steps, and then reads the result from the
 * body, the transform or a raycast. Forces and transform changes show up in the motion after the
 * next step, so the order of set-up, steps and checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/math_expect.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

class PhysicsRigidBody : public PhysicsScene {};

// The ball has radius 0.5 and the floor's top face is at y 0, so the centre settles at 0.5. The
// 300 further steps give it 6 s to land, lose its speed and fall asleep.
TEST_F(PhysicsRigidBody, FallingBallLandsOnTheFloorAndComesToRest) {
  floor();
  RigidBody& rb = ball("ball", {0, 5, 0});
  steps(10);
  EXPECT_LT(rb.transform().position().y, 5.0f) << "falls";
  EXPECT_LT(rb.velocity().y, -1.0f);
  steps(300);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f) << "rests on the top face";
  EXPECT_NEAR(rb.velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_TRUE(rb.isSleeping()) << "a body at rest falls asleep";
  const Vector3 parked = rb.transform().position();
  steps(10);
  EXPECT_EQ(rb.transform().position(), parked);
}

TEST_F(PhysicsRigidBody, GravityFollowsTheWorldSettingAndTheBodyFlag) {
  RigidBody& a = ball("a", {0, 0, 0});
  RigidBody& b = ball("b", {5, 0, 0});
  b.setUseGravity(false);
  // Gravity is changed after both balls exist, so it has to reach bodies already made. One step
  // gives a 10 · 0.02 = 0.2 along z, while b ignores it.
  physics().setGravity({0, 0, 10});
  steps(1);
  expectNear(a.velocity(), {0, 0, 0.2f}, 1e-4f);
  expectNear(b.velocity(), Vector3::zero());
  EXPECT_EQ(physics().gravity(), Vector3(0, 0, 10));
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  Vector3 value;
  Vector3 expected;  // velocity (or angular velocity) after one 0.02 s step
};

class PhysicsForceModes : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

// A ball of mass 2 and radius 0.5: inertia 0.4 · 2 · 0.25 = 0.2 about every axis.
TEST_P(PhysicsForceModes, ChangeVelocityOverOneStepAsTheModeSays) {
  const ForceCase& c = GetParam();
  RigidBody& rb = ball("ball", {0, 0, 0}, 0.5f, 2);
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  steps(1);
  if (c.torque)
    rb.addTorque(c.value, c.mode);
  else
    rb.addForce(c.value, c.mode);
  steps(1);
  expectNear(c.torque ? rb.angularVelocity() : rb.velocity(), c.expected, 1e-4f);
  if (!c.torque) expectNear(rb.angularVelocity(), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsForceModes,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, false, {10, 0, 0}, {0.1f, 0, 0}},
        ForceCase{"Acceleration", ForceMode::Acceleration, false, {10, 0, 0}, {0.2f, 0, 0}},
        ForceCase{"Impulse", ForceMode::Impulse, false, {0, 10, 0}, {0, 5, 0}},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {0, 0, 10}, {0, 0, 10}},
        ForceCase{"TorqueForce", ForceMode::Force, true, {0, 1, 0}, {0, 0.1f, 0}},
        ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, {0, 10, 0}, {0, 0.2f, 0}},
        ForceCase{"TorqueImpulse", ForceMode::Impulse, true, {1, 0, 0}, {5, 0, 0}},
        ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, {0, 0, 3}, {0, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRigidBody, RelativeForceAndTorqueActInTheBodyFrame) {
  RigidBody& rb = ball("ball", {0, 0, 0}, 0.5f, 2);
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  rb.transform().setRotation(Quaternion::euler(0, 90, 0));  // forward is +x
  steps(1);
  // The body is turned 90 degrees about y, so its own +z points along world +x. Both the push and
  // the torque are given along local z and must come out along world x.
  rb.addRelativeForce({0, 0, 10}, ForceMode::VelocityChange);
  rb.addRelativeTorque({0, 0, 1}, ForceMode::VelocityChange);
  steps(1);
  expectNear(rb.velocity(), {10, 0, 0}, 1e-4f);
  expectNear(rb.angularVelocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(PhysicsRigidBody, FrozenRotationAxesDoNotTurn) {
  floor();
  Object& o = object("crate", {0, 2, 0});
  o.transform().setRotation(Quaternion::euler(0, 0, 30));  // lands on an edge
  o.addComponent<BoxCollider>();
  RigidBody& rb = o.addComponent<RigidBody>();
  // The y axis alone stays free. The impulse has equal parts on all three axes, so its x and z
  // parts have to be dropped, and so does the tipping push of the floor on the edge.
  rb.setFreezeRotation(true, false, true);
  steps(1);
  rb.addTorque({5, 5, 5}, ForceMode::Impulse);
  steps(100);
  const Vector3 e = o.transform().eulerAngles();
  EXPECT_NEAR(deltaAngle(e.x, 0), 0, 0.01f);
  EXPECT_NEAR(deltaAngle(e.z, 30), 0, 0.01f) << "landing on the edge does not tip it over";
  EXPECT_GT(std::fabs(deltaAngle(e.y, 0)), 10.0f) << "the free axis turns";

  rb.setFreezeRotation(true);
  rb.addTorque({0, 50, 0}, ForceMode::Impulse);
  // The heading is read after the impulse is added but before a step runs, so any turn from the
  // impulse, or left over from before the freeze, would show up as a difference.
  const float heading = o.transform().eulerAngles().y;
  steps(10);
  EXPECT_NEAR(deltaAngle(o.transform().eulerAngles().y, heading), 0, 0.01f);
}

TEST_F(PhysicsRigidBody, FrozenPositionAxesDoNotMove) {
  RigidBody& rb = ball("ball", {0, 3, 0});
  rb.setFreezePosition(false, true, false);
  rb.setVelocity({1, 5, 0});
  steps(20);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 3);
  EXPECT_GT(rb.transform().position().x, 0.3f);
}

TEST_F(PhysicsRigidBody, KinematicBodyFollowsItsTransformAndCarriesAVelocity) {
  Object& o = object("lift", {0, 0, 0});
  o.addComponent<BoxCollider>();
  RigidBody& rb = o.addComponent<RigidBody>();
  rb.setIsKinematic(true);
  steps(1);
  for (int i = 1; i <= 5; ++i) {
    // A kinematic body gets its velocity from how far its transform moved in the step: 0.1 m /
    // 0.02 s = 5 m/s.
    o.transform().setPosition({0.1f * i, 0, 0});
    steps(1);
  }
  expectNear(o.transform().position(), {0.5f, 0, 0});  // gravity does not move it
  expectNear(rb.velocity(), {5, 0, 0}, 1e-3f);
  auto hit = physics().raycast({0.5f, 5, 0}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidBody, &rb);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);

  rb.movePosition({2, 0, 0});
  steps(1);
  expectNear(o.transform().position(), {2, 0, 0});
  expectNear(rb.velocity(), {75, 0, 0}, 1e-2f);  // swept there in one step
}

TEST_F(PhysicsRigidBody, KinematicBodyPushesDynamicBodiesAndTurnsDynamicWhenReleased) {
  floor();
  Object& pusher = object("pusher", {-2, 0.5f, 0});
  pusher.addComponent<BoxCollider>();
  RigidBody& kin = pusher.addComponent<RigidBody>();
  kin.setIsKinematic(true);
  RigidBody& target = ball("target", {0, 0.5f, 0});
  steps(20);
  // The pusher's front face starts at x -1.5 and the ball's near side is at -0.5, so contact comes
  // after about 20 of the 50 moves. The pusher ends at x 0.5 with its face at 1, which puts the
  // ball well past the limit checked below.
  for (int i = 0; i < 50; ++i) {
    pusher.transform().translate({0.05f, 0, 0});
    steps(1);
  }
  EXPECT_GT(target.transform().position().x, 0.5f) << "pushed along";
  kin.setIsKinematic(false);
  pusher.transform().setPosition({10, 5, 0});
  steps(1);
  steps(30);
  EXPECT_LT(pusher.transform().position().y, 4.0f) << "falls once dynamic";
}

// The broadphase box of a walking kinematic body reaches past it: a ball it passes within that
// reach stays untouched, and one in its way is pushed.
TEST_F(PhysicsRigidBody, AKinematicBodyWalkingPastABallLeavesItAndOneInItsWayIsPushed) {
  floor();
  Object& walker = object("walker", {-3, 0.5f, 0});
  walker.addComponent<BoxCollider>();
  walker.addComponent<RigidBody>().setIsKinematic(true);
  RigidBody& aside = ball("aside", {0, 0.5f, 1.1f});
  RigidBody& ahead = ball("ahead", {2, 0.5f, 0});
  steps(60);
  const Vector3 asideAt = aside.transform().position();
  // The walker goes 150 · 0.03 = 4.5 m, from x -3 to 1.5. Its front face ends at x 2, past the
  // near side of the ball ahead at 1.5, so that ball has to be shoved to about 2.5.
  for (int i = 0; i < 150; ++i) {
    walker.transform().translate({0.03f, 0, 0});
    steps(1);
  }
  expectNear(aside.transform().position(), asideAt, 1e-3f);  // 0.1 m beside the walker
  EXPECT_GT(ahead.transform().position().x, 2.3f) << "pushed along";
}

TEST_F(PhysicsRigidBody, MovedDynamicBodyJumpsThereAndKeepsItsVelocity) {
  RigidBody& rb = ball("ball", {0, 0, 0});
  rb.setUseGravity(false);
  rb.setVelocity({1, 0, 0});
  steps(5);
  expectNear(rb.transform().position(), {0.1f, 0, 0}, 1e-4f);
  // Unlike a kinematic body, a dynamic one does not turn the jump into speed: it lands at 10 and
  // the next step adds its own 1 · 0.02 m.
  rb.transform().setPosition({10, 0, 0});
  steps(1);
  expectNear(rb.transform().position(), {10.02f, 0, 0}, 1e-4f);
  expectNear(rb.velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(PhysicsRigidBody, ChildCollidersFormOneCompoundBody) {
  floor();
  Object& root = object("cart", {0, 3, 0});
  RigidBody& rb = root.addComponent<RigidBody>();
  Object& left = object("left", {-1, 3, 0}, &root.transform());
  Object& right = object("right", {1, 3, 0}, &root.transform());
  // The body sits on the root and was added before the colliders. A collider finds it through its
  // parents as soon as it is added, with no step in between.
  auto& lb = left.addComponent<BoxCollider>();
  auto& rbx = right.addComponent<BoxCollider>();
  EXPECT_EQ(lb.attachedRigidbody(), &rb);
  EXPECT_EQ(rbx.attachedRigidbody(), &rb);
  steps(1);
  expectNear(rb.worldCenterOfMass(), root.transform().position(), 1e-4f);  // between the boxes
  EXPECT_NEAR(rb.worldCenterOfMass().y, 3, 0.01f);
  steps(200);
  EXPECT_NEAR(root.transform().position().y, 0.5f, 0.02f) << "both boxes rest on the floor";
  EXPECT_NEAR(left.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(deltaAngle(root.transform().eulerAngles().z, 0), 0, 0.5f);
  auto hit = physics().raycast({1, 5, 0}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &rbx);
  EXPECT_EQ(hit->rigidBody, &rb);
  EXPECT_EQ(hit->transform, &right.transform());
}

TEST_F(PhysicsRigidBody, CollidersTurnStaticWhenTheirBodyGoesAndRejoinWhenItReturns) {
  Object& o = object("thing", {0, 0, 0});
  auto& c = o.addComponent<BoxCollider>();
  RigidBody& rb = o.addComponent<RigidBody>();
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  rb.setEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  steps(10);
  expectNear(o.transform().position(), Vector3::zero());  // a static collider does not fall
  EXPECT_TRUE(physics().raycast({0, 5, 0}, Vector3::down(), 10));
  rb.setEnabled(true);
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  steps(10);
  EXPECT_LT(o.transform().position().y, -0.1f);
  world->destroy(rb);
  steps(2);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  EXPECT_TRUE(physics().raycast({0, 5, 0}, Vector3::down(), 10));
}

TEST_F(PhysicsRigidBody, ExplosionPushesAwayWithLinearFalloff) {
  RigidBody& near = ball("near", {2.5f, 0, 0});  // nearest surface point 2 m away
  RigidBody& far = ball("far", {0, 0, 6});
  for (RigidBody* rb : {&near, &far}) rb->setUseGravity(false);
  steps(1);
  near.addExplosionForce(100, Vector3::zero(), 4, 0, ForceMode::Impulse);
  far.addExplosionForce(100, Vector3::zero(), 4, 0, ForceMode::Impulse);
  steps(1);
  expectNear(near.velocity(), {50, 0, 0}, 1e-3f);  // 100 · (1 − 2/4) / 1 kg
  expectNear(far.velocity(), Vector3::zero());     // out of reach
  RigidBody& lifted = ball("lifted", {-2.5f, 0, 20});
  lifted.setUseGravity(false);
  steps(1);
  // A radius of 0 does not put the body out of reach: it is 2.5 m from the centre and must still
  // get more than half of the 100. The upwards modifier of 1 turns part of the push upwards.
  lifted.addExplosionForce(100, {0, 0, 20}, 0, 1, ForceMode::VelocityChange);
  steps(1);
  EXPECT_LT(lifted.velocity().x, -50);
  EXPECT_GT(lifted.velocity().y, 10) << "the upwards modifier lifts";
}

TEST_F(PhysicsRigidBody, SleepingBodyWakesOnAForce) {
  RigidBody& rb = ball("ball", {0, 0, 0});
  steps(1);
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  const Vector3 parked = rb.transform().position();
  steps(5);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(rb.transform().position(), parked) << "asleep: gravity waits";
  // addForce has to wake the body at once, before the next step. On 1 kg, 100 N for 0.02 s adds
  // about 2 m/s, far more than gravity takes away in one step.
  rb.addForce({0, 100, 0});
  EXPECT_FALSE(rb.isSleeping());
  steps(1);
  EXPECT_GT(rb.velocity().y, 0);
}

TEST_F(PhysicsRigidBody, BadMassFromDataStillSimulates) {
  RigidBody& rb = ball("ball", {0, 0, 0}, 0.5f, 0);
  steps(5);
  EXPECT_LT(rb.transform().position().y, 0) << "a zero mass still falls, it is not static";
  rb.setMass(-3);
  // An impulse is divided by the mass, so an unusable stored mass would surface here as a NaN or
  // infinite position.
  rb.addForce({0, 0, 1}, ForceMode::Impulse);
  steps(1);
  EXPECT_TRUE(std::isfinite(rb.transform().position().z));
}

// A robot moved by its velocity holds a gravity-free car with its collider off in a hand child;
// the car must stay in the hand whether it was created before or after the robot.
TEST_F(PhysicsRigidBody, ADynamicBodyHeldUnderAMovingBodyFollowsItsParentExactly) {
  for (bool carFirst : {false, true}) {
    SCOPED_TRACE(carFirst ? "car created first" : "robot created first");
    Object* car = carFirst ? &object("car", {0, 2, 1}) : nullptr;
    Object& robot = object("robot", {0, 1, 0});
    robot.addComponent<CapsuleCollider>();
    RigidBody& robotBody = robot.addComponent<RigidBody>();
    robotBody.setUseGravity(false);
    Object& hand = object("hand", {0, 2, 1}, &robot.transform());
    if (!car) car = &object("car", {0, 2, 1});
    car->transform().setParent(&hand.transform());
    car->addComponent<BoxCollider>().setEnabled(false);
    car->addComponent<RigidBody>().setUseGravity(false);
    steps(1);
    robotBody.setVelocity({4, 0, 0});
    steps(50);
    EXPECT_NEAR(robot.transform().position().x, 4, 0.1f);
    // The robot covers 4 · 50 · 0.02 = 4 m while the car is given no velocity of its own, so a car
    // that lagged by a single step would be 0.08 m off and fail.
    expectNear(car->transform().position(), hand.transform().position(), 1e-4f);
    world->destroy(robot);
    frames(1);
  }
}

}  // namespace
}  // namespace mc::test

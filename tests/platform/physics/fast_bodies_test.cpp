#include <gtest/gtest.h>

#include "platform/math/math_expect.h"
#include "platform/physics/physics_scene.h"
#include "support/scene_text.h"

namespace mc::test {
namespace {

class PhysicsFastBodies : public PhysicsScene {
 protected:
  // A free box of 1 m³ and 1 kg, no gravity, at `position`.
  RigidBody& crate(Vector3 position) {
    Object& o = object("crate", position);
    o.addComponent<BoxCollider>();
    RigidBody& rb = o.addComponent<RigidBody>();
    rb.setUseGravity(false);
    return rb;
  }
};

// A continuous force is spent by the one step that follows it, however many steps the next
// frame runs and wherever in the frame it was given.
TEST_F(PhysicsFastBodies, AForceActsOverTheNextStepOnly) {
  RigidBody& rb = crate({0, 0, 0});
  steps(1);
  rb.addForce({100, 0, 0});
  frames(1, 3 * kStep);  // one frame of three steps
  expectNear(rb.velocity(), {2, 0, 0}, 1e-4f);
  expectNear(rb.transform().position(), {2 * 3 * kStep, 0, 0}, 1e-4f);
}

// A kinematic body turned dynamic and pushed in the same moment takes the whole push.
TEST_F(PhysicsFastBodies, AForceOnABodyJustMadeDynamicIsKept) {
  RigidBody& rb = crate({0, 0, 0});
  rb.setIsKinematic(true);
  rb.setMass(4);
  steps(2);
  rb.setIsKinematic(false);
  rb.addForce({0, 0, 400});
  rb.addTorque({0, 40, 0});
  steps(1);
  expectNear(rb.velocity(), {0, 0, 2}, 1e-4f);
  // Inertia of a 4 kg cube of 1 m: 4 / 6 about each axis.
  expectNear(rb.angularVelocity(), {0, 40 * kStep * 6 / 4, 0}, 1e-3f);
}

// A small box at 300 m/s crosses a 20 cm wall between two steps unless it sweeps its motion.
TEST_F(PhysicsFastBodies, ContinuousCollisionStopsAFastBodyAtAThinWall) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous" : "discrete");
    Object& wall = box("wall", {0, 0, 10}, {20, 20, 0.2f}).object();
    RigidBody& rb = crate({0, 0, 0});
    rb.setContinuousCollision(continuous);
    EXPECT_EQ(rb.continuousCollision(), continuous);
    steps(1);
    rb.setVelocity({0, 0, 300});
    steps(5);
    if (continuous)
      EXPECT_LT(rb.transform().position().z, 10.0f) << "kept on this side of the wall";
    else
      EXPECT_GT(rb.transform().position().z, 10.0f) << "the case continuous collision is for";
    world->destroy(wall);
    world->destroy(rb.object());
    steps(1);
  }
}

TEST_F(PhysicsFastBodies, ContinuousCollisionIsASceneSetting) {
  ASSERT_EQ(loadObjectsText(*world, "car.json", R"([{"name": "car", "components": [
      {"type": "BoxCollider"},
      {"type": "RigidBody", "fields": {"continuousCollision": true, "maxLinearVelocity": 12}}]}])"),
            std::vector<std::string>{});
  const RigidBody* rb = world->find("car")->getComponent<RigidBody>();
  EXPECT_TRUE(rb->continuousCollision());
  EXPECT_EQ(rb->maxLinearVelocity(), 12.0f);
}

// The cap holds within the step that would pass it: the body never travels faster than it.
TEST_F(PhysicsFastBodies, ASpeedCapLimitsTheStepThatWouldExceedIt) {
  RigidBody& capped = crate({0, 0, 0});
  RigidBody& free = crate({0, 5, 0});
  capped.setMaxLinearVelocity(40);
  steps(1);
  for (RigidBody* rb : {&capped, &free}) rb->addForce({3000, 0, 4000});  // 100 m/s in a step
  steps(1);
  expectNear(capped.velocity(), {24, 0, 32}, 1e-3f);
  expectNear(capped.transform().position(), Vector3(24, 0, 32) * kStep, 1e-3f);
  expectNear(free.velocity(), {60, 0, 80}, 1e-3f);
  capped.setMaxLinearVelocity(0);  // no cap
  capped.addForce({3000, 0, 4000});
  steps(1);
  expectNear(capped.velocity(), {84, 0, 112}, 1e-3f);
}

}  // namespace
}  // namespace mc::test

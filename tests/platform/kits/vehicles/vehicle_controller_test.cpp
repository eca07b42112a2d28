/*
 * Drives a VehicleController on a flat road and checks speed, heading and uprightness against the
 * numbers in its scene data. SetUp loads the car from JSON with input reading off, so the pedal
 * values that drive() writes stay in force while the physics steps run. One test turns input
 * reading on and works the car through touch buttons instead. The last test needs no fixture: it
 * loads faulty vehicles into worlds of their own and looks for the path and reason in the error.
 */
#include "platform/kits/vehicles/vehicle_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/touch_button.h"
#include "platform/kits/vehicles/driving_buttons.h"
#include "platform/physics/physics_scene.h"
#include "support/scene_text.h"

namespace mc::test {
namespace {

// A car of 10 m/s² up to 30 m/s on a wide, frictionless road; one physics step per frame.
class Driving : public PhysicsScene {
 protected:
  void SetUp() override {
    box("road", {0, -0.5f, 0}, {400, 1, 400});
    // Friction 0 with the Minimum rule leaves the contact frictionless whatever the road's
    // material is, so changes of speed along the road come from the controller. Starting at z =
    // -150 leaves 350 m of road ahead.
    const auto errors = loadObjectsText(*world, "cars.json", R"([{"name": "car",
      "position": [0, 0, -150], "components": [
        {"type": "RigidBody", "fields": {"mass": 1500}},
        {"type": "BoxCollider", "fields": {"size": [2, 1.4, 4.5], "center": [0, 0.7, 0],
                                           "material": {"friction": 0, "frictionCombine": "Minimum"}}},
        {"type": "VehicleController", "fields": {"readInput": false, "topSpeed": 30,
          "reverseSpeed": 8, "acceleration": 10, "brakeDeceleration": 25, "coastDeceleration": 3,
          "maxSteerAngle": 35, "topSpeedSteerAngle": 5, "wheelBase": 3, "grip": 8}}]}])");
    ASSERT_TRUE(errors.empty()) << errors[0];
    car = world->find("car")->getComponent<VehicleController>();
    body = car->getComponent<RigidBody>();
    // The car gets a few steps on the road before a test begins, and the first test relies on
    // grounded being true by then.
    steps(10);
  }
  // Degrees from +z, positive towards +x, so a right turn raises it: a forward of (1, 0, 0) gives
  // 90. The result wraps at 180.
  float heading() const {
    const Vector3 f = car->transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  // The pedals stay as set after the call, until the next drive() or a reset. Rounding matters
  // because a quotient such as 0.4 / 0.02 may land just under 20 in floating point, and truncation
  // would lose a step.
  void drive(float throttle, float steer, float seconds) {
    car->throttle = throttle;
    car->steer = steer;
    steps(static_cast<int>(std::lround(seconds / kStep)));
  }

  VehicleController* car = nullptr;
  RigidBody* body = nullptr;
};

TEST_F(Driving, FullThrottleReachesTheTopSpeedAndHoldsIt) {
  EXPECT_TRUE(car->grounded);
  drive(1, 0, 1);
  EXPECT_NEAR(car->speed, 10, 0.25f);
  // At 10 m/s² the car needs 3 s to reach 30 m/s, so the five seconds in total leave about two at
  // the limit.
  drive(1, 0, 4);
  EXPECT_FLOAT_EQ(car->speed, 30);
  EXPECT_NEAR(body->velocity().magnitude(), 30, 0.05f);
  EXPECT_NEAR(heading(), 0, 0.01f);
  EXPECT_GT(car->transform().up().y, 0.9999f) << "upright";
}

TEST_F(Driving, BrakeStopsThenReversesUpToTheReverseSpeed) {
  drive(1, 0, 2);
  ASSERT_NEAR(car->speed, 20, 0.3f);
  // 20 - 25 × 0.4 = 10 m/s. The next call spends about another 0.4 s stopping and has the rest of
  // its 3 s to reach the reverse limit.
  drive(-1, 0, 0.4f);
  EXPECT_NEAR(car->speed, 10, 0.3f) << "25 m/s² of braking";
  drive(-1, 0, 3);
  EXPECT_FLOAT_EQ(car->speed, -8);
  EXPECT_LT(body->velocity().z, -7.9f) << "backwards along its heading";
}

TEST_F(Driving, WithNeitherPedalItCoastsToAStop) {
  drive(1, 0, 1);
  const float start = car->speed;
  drive(0, 0, 1);
  EXPECT_NEAR(car->speed, start - 3, 0.1f);
  // About 7 m/s is left and 4 s of coasting could take 12, so this also shows that coasting stops
  // at zero and does not run into reverse.
  drive(0, 0, 4);
  EXPECT_FLOAT_EQ(car->speed, 0);
}

// Full lock turns the car at speed / wheel base × tan(angle), the angle narrowing with speed.
TEST_F(Driving, SteeringTurnsLikeACarAndNarrowsWithSpeed) {
  EXPECT_FLOAT_EQ(car->steerAngleAt(0), 35);
  // The angle falls in a straight line from 35 at rest to 5 at the top speed of 30, so half speed
  // gives 20. The sign of the speed doesn't matter, and beyond the top speed the angle stays at 5.
  EXPECT_FLOAT_EQ(car->steerAngleAt(15), 20);
  EXPECT_FLOAT_EQ(car->steerAngleAt(-30), 5);
  EXPECT_FLOAT_EQ(car->steerAngleAt(60), 5);
  drive(1, 0, 1);
  const float v = car->speed;
  const float before = heading();
  drive(0, 1, 0.5f);
  // At 10 m/s the angle is 25°, so the rate is 10 / 3 × tan 25° ≈ 1.55 rad/s, or about 45° in half
  // a second. The 10% allowance covers the car coasting down to about 8.5 m/s meanwhile.
  const float expected = v / 3 * std::tan(car->steerAngleAt(v) * kDeg2Rad) * 0.5f * kRad2Deg;
  EXPECT_NEAR(heading() - before, expected, expected * 0.1f) << "a right turn";
  drive(0, -1, 1);
  EXPECT_LT(heading(), before + expected) << "and back left";
  EXPECT_GT(car->transform().up().y, 0.9999f);
}

TEST_F(Driving, GripTakesTheSidewaysSpeedAway) {
  // The car faces +z, so this velocity is entirely sideways. With no contact friction, the
  // controller's grip has to remove it, and must do so without turning the car.
  body->setVelocity({10, 0, 0});
  drive(0, 0, 0.5f);
  EXPECT_LT(std::fabs(body->velocity().x), 0.3f);
  EXPECT_NEAR(heading(), 0, 0.01f);
}

TEST_F(Driving, OffTheRoadThePedalsDoNothing) {
  // Half a second of falling covers only about 1.2 m and reaches about 4.9 m/s, so the car is
  // still far above the road when it is checked.
  car->transform().setPosition({0, 30, -150});
  drive(1, 1, 0.5f);
  EXPECT_FALSE(car->grounded);
  EXPECT_NEAR(body->velocity().z, 0, 0.01f);
  EXPECT_LT(body->velocity().y, -4) << "it falls";
}

TEST_F(Driving, AHitOnOneSideCannotTipItOver) {
  drive(1, 0, 1);
  // The push acts 1 m to the car's right, which would roll a free body. An up.y above 0.9999
  // allows less than one degree of tilt.
  body->addForceAtPosition({0, 3e6f, 0}, car->transform().position() + Vector3{1, 0.7f, 0},
                           ForceMode::Impulse);
  drive(1, 0, 2);
  EXPECT_GT(car->transform().up().y, 0.9999f);
}

TEST_F(Driving, ShownAgainItStartsAtRest) {
  drive(1, 0.5f, 1);
  // No step runs between the switch and the checks, so the reset has to happen within the
  // activation itself.
  car->object().setActive(false);
  car->object().setActive(true);
  EXPECT_EQ(car->throttle, 0);
  EXPECT_EQ(body->velocity().magnitude(), 0);
}

TEST_F(Driving, TheTouchKitsButtonsDriveIt) {
  Object& buttons = world->createObject("DrivingButtons");
  buttons.addComponent<DrivingButtons>();
  for (const char* name : {"Accelerate", "Brake", "SteerLeft", "SteerRight"})
    world->createObject(name, &buttons.transform()).addComponent<TouchButton>().buttonName = name;
  EXPECT_EQ(DrivingButtons::find(*world), &buttons);
  car->readInput = true;
  auto press = [&](const char* name, bool down) {
    auto* b = world->find(std::string("DrivingButtons/") + name)->getComponent<TouchButton>();
    down ? b->onPointerDown() : b->onPointerUp();
  };
  press("Accelerate", true);
  press("SteerLeft", true);
  // The controller picks up the buttons during a step, so one must run between a press and the
  // check of the pedals.
  steps(1);
  EXPECT_EQ(car->throttle, 1);
  EXPECT_EQ(car->steer, -1);
  press("Accelerate", false);
  press("SteerLeft", false);
  press("Brake", true);
  press("SteerRight", true);
  steps(1);
  EXPECT_EQ(car->throttle, -1);
  EXPECT_EQ(car->steer, 1);
  buttons.setActive(false);
  EXPECT_EQ(DrivingButtons::find(*world), nullptr) << "hidden buttons are not found";
}

TEST(VehicleData, BadVehiclesAreRejectedWithTheirPath) {
  struct Case {
    const char* fields;
    bool body;
    const char* error;
  };
  const Case cases[] = {
      {R"({})", false, "objects[0].components[0].fields: expected a RigidBody"},
      {R"({"topSpeed": 0})", true,
       "objects[0].components[1].fields.topSpeed: expected a top speed"},
      {R"({"wheelBase": -1})", true,
       "objects[0].components[1].fields.wheelBase: expected a wheel base"},
      {R"({"acceleration": 0})", true,
       "objects[0].components[1].fields.acceleration: expected above"},
      {R"({"grip": -2})", true, "objects[0].components[1].fields.grip: expected a grip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    World world(settings);
    // The optional body goes in front of the controller, which moves the controller from
    // components[0] to components[1]. That is why the expected paths differ.
    const std::string body = c.body ? R"({"type": "RigidBody"}, )" : "";
    const auto errors =
        loadObjectsText(world, "cars.json",
                        R"([{"name": "car", "components": [)" + body +
                            R"({"type": "VehicleController", "fields": )" + c.fields + "}]}]");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace mc::test

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace mc {

class LoadContext;
class RigidBody;

// A drivable vehicle as an arcade model over a rigid body: a ray finds the road under it, and
// while it is on the road each physics step sets the forward speed from throttle and brake
// (reversing from a stop), turns it as a car with `wheelBase` between its axles at a steering
// angle that narrows from `maxSteerAngle` at rest to `topSpeedSteerAngle` at top speed, and
// takes `grip` of its sideways speed away per second. The body turns only about the vertical,
// so it stays upright. Driven by the touch kit's buttons of the names below while
// `readInput` is on (keys on desktop, through the touch bindings).
class VehicleController : public Component {
  MC_COMPONENT(VehicleController)
 public:
  float topSpeed = 30;           // m/s forward
  float reverseSpeed = 8;        // m/s backward
  float acceleration = 10;       // m/s² under full throttle
  float brakeDeceleration = 25;  // m/s² braking while moving forward
  float coastDeceleration = 3;   // m/s² with neither pedal
  float maxSteerAngle = 35;      // degrees, at rest
  float topSpeedSteerAngle = 6;  // degrees, at top speed
  float wheelBase = 5;           // m between the axles
  float grip = 8;                // share of the sideways speed taken per second
  float groundDistance = 0.4f;   // how far under its origin a road still carries it
  LayerMask groundMask = kAllLayers;
  std::vector<Ref<Object>> frontWheels;  // turned by the steering angle about their up axis
  bool readInput = true;
  std::string throttleButton = "Accelerate";
  std::string brakeButton = "Brake";
  std::string leftButton = "SteerLeft";
  std::string rightButton = "SteerRight";
  float throttle = 0;  // -1 (brake, reverse) .. 1
  float steer = 0;     // -1 (left) .. 1 (right)
  bool grounded = false;
  float speed = 0;  // forward speed after the last step, m/s

  void awake();
  void onEnable();
  void update();
  void fixedUpdate();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  // The steering angle, in degrees, that full lock gives at `forwardSpeed`.
  float steerAngleAt(float forwardSpeed) const;

 private:
  float nextSpeed(float forward, float dt) const;
  void turnWheels(float degrees);

  RigidBody* body_ = nullptr;
};

}  // namespace mc

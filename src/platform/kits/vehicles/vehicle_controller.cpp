/*
 * Turns throttle and steer into motion by writing the rigid body's velocities directly instead of
 * applying forces. Frame updates only refresh the two inputs; the physics step reads them, probes
 * for ground, splits the velocity into forward, sideways and vertical parts, and rebuilds it. In
 * the air the velocity is left to the physics engine, though the front wheels still follow the
 * steering. Other code can drive the vehicle by turning readInput off and setting the inputs
 * itself.
 */
#include "platform/kits/vehicles/vehicle_controller.h"

#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/math/mathf.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mc {

MC_REFLECT(VehicleController) {
  t.field("topSpeed", &VehicleController::topSpeed)
      .field("reverseSpeed", &VehicleController::reverseSpeed)
      .field("acceleration", &VehicleController::acceleration)
      .field("brakeDeceleration", &VehicleController::brakeDeceleration)
      .field("coastDeceleration", &VehicleController::coastDeceleration)
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("topSpeedSteerAngle", &VehicleController::topSpeedSteerAngle)
      .field("wheelBase", &VehicleController::wheelBase)
      .field("grip", &VehicleController::grip)
      .field("groundDistance", &VehicleController::groundDistance)
      .field("groundMask", &VehicleController::groundMask)
      .field("frontWheels", &VehicleController::frontWheels)
      .field("readInput", &VehicleController::readInput)
      .field("throttleButton", &VehicleController::throttleButton)
      .field("brakeButton", &VehicleController::brakeButton)
      .field("leftButton", &VehicleController::leftButton)
      .field("rightButton", &VehicleController::rightButton)
      .field("throttle", &VehicleController::throttle)
      .field("steer", &VehicleController::steer)
      .field("grounded", &VehicleController::grounded)
      .field("speed", &VehicleController::speed);
}

namespace {

// Above the origin, so a body that has sunk a little into the road still finds it.
constexpr float kProbeLift = 0.5f;

}  // namespace

void VehicleController::awake() {
  body_ = getComponent<RigidBody>();
  // Locks pitch and roll but leaves yaw free, which fixedUpdate() needs for turning.
  if (body_) body_->setFreezeRotation(true, false, true);
}

// A vehicle shown again starts at rest, whatever it was doing when it was hidden.
void VehicleController::onEnable() {
  throttle = 0;
  steer = 0;
  speed = 0;
  if (!body_) return;
  body_->setVelocity({});
  body_->setAngularVelocity({});
}

void VehicleController::update() {
  // Leaves throttle and steer as other code set them, which is what lets a script drive.
  if (!readInput) return;
  const TouchInput& input = TouchInput::of(world());
  // Both pedals held together cancel to 0, which nextSpeed() treats as coasting.
  throttle = (input.getButton(throttleButton) ? 1.0f : 0.0f) -
             (input.getButton(brakeButton) ? 1.0f : 0.0f);
  steer =
      (input.getButton(rightButton) ? 1.0f : 0.0f) - (input.getButton(leftButton) ? 1.0f : 0.0f);
}

float VehicleController::steerAngleAt(float forwardSpeed) const {
  // At 15 m/s with the defaults the share is 0.5, giving 20.5 degrees, halfway between 35 and 6.
  // Reversing narrows the angle in the same way, and a topSpeed of 0 takes the narrow angle
  // instead of dividing by zero.
  const float share = topSpeed > 0 ? clamp01(std::fabs(forwardSpeed) / topSpeed) : 1.0f;
  return lerp(maxSteerAngle, topSpeedSteerAngle, share);
}

float VehicleController::nextSpeed(float forward, float dt) const {
  const float pedal = clamp(throttle, -1.0f, 1.0f);
  if (pedal > 0) {
    // Throttle while rolling backwards brakes first and stops exactly at 0; the engine pulls
    // forward from the next step on.
    if (forward < 0) return moveTowards(forward, 0, brakeDeceleration * pedal * dt);
    // Past the top speed (pushed, downhill) the engine no longer adds but does not hold back.
    return forward >= topSpeed ? forward : std::min(topSpeed, forward + acceleration * pedal * dt);
  }
  if (pedal < 0) {
    // From 10 m/s under full brake, a step of 0.02 s takes off 25 × 0.02 = 0.5 m/s, leaving 9.5.
    if (forward > 0) return moveTowards(forward, 0, brakeDeceleration * -pedal * dt);
    // The pedal is negative here, so adding it speeds up the reversing: from rest, one 0.02 s step
    // gives -0.2 m/s. A body already pushed back faster than reverseSpeed is not slowed.
    return forward <= -reverseSpeed ? forward
                                    : std::max(-reverseSpeed, forward + acceleration * pedal * dt);
  }
  return moveTowards(forward, 0, coastDeceleration * dt);
}

void VehicleController::fixedUpdate() {
  if (!body_ || body_->isKinematic()) return;
  const float dt = time().fixedDeltaTime;
  const Vector3 origin = transform().position() + Vector3::up() * kProbeLift;
  // The ray is lengthened by the same lift it starts with, so with the defaults it runs 0.9 m and
  // ends 0.4 m below the origin.
  grounded = world()
                 .system<PhysicsWorld>()
                 .raycast(origin, Vector3::down(), kProbeLift + groundDistance, groundMask)
                 .has_value();
  const Vector3 velocity = body_->velocity();
  Vector3 forwardAxis = transform().forward();
  forwardAxis.y = 0;
  // A nose pointing almost straight up or down has no usable heading on the ground plane, and
  // normalizing it would be meaningless.
  if (forwardAxis.sqrMagnitude() < 1e-6f) return;
  forwardAxis = forwardAxis.normalized();
  // Up crossed with forward gives right: a forward of +z yields +x.
  const Vector3 rightAxis = cross(Vector3::up(), forwardAxis);
  const float forward = dot(velocity, forwardAxis);
  const float lock = clamp(steer, -1.0f, 1.0f) * steerAngleAt(forward);
  turnWheels(lock);
  // Keeps the reported speed current in the air too, where the step ends just below.
  speed = forward;
  if (!grounded) return;
  speed = nextSpeed(forward, dt);
  // With grip 8 and a 0.02 s step, 84% of the sideways speed remains. The floor at 0 keeps a
  // strong grip or long step from flipping the slide to the other side.
  const float sideways = dot(velocity, rightAxis) * std::max(0.0f, 1.0f - grip * dt);
  // Vertical speed passes through untouched, so gravity and bumps keep acting.
  body_->setVelocity(forwardAxis * speed + rightAxis * sideways + Vector3::up() * velocity.y);
  // A car's turn: its heading changes by speed / wheel base × tan(steering angle) per second.
  const float yawRate = wheelBase > 0 ? speed / wheelBase * std::tan(lock * kDeg2Rad) : 0.0f;
  body_->setAngularVelocity({0, yawRate, 0});
}

void VehicleController::turnWheels(float degrees) {
  // Sets the whole local rotation, so a rolling spin put on the same object would be wiped each
  // step; it belongs on a child.
  for (const Ref<Object>& wheel : frontWheels)
    if (wheel) wheel->transform().setLocalEulerAngles({0, degrees, 0});
}

void VehicleController::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponent<RigidBody>())
    ctx.error(path, "expected a RigidBody on the vehicle's object to drive");
  // Written as a negation so that NaN is reported as well.
  if (!(topSpeed > 0)) ctx.error(path + ".topSpeed", "expected a top speed above 0 m/s");
  if (reverseSpeed < 0) ctx.error(path + ".reverseSpeed", "expected 0 m/s or more");
  if (!(acceleration > 0)) ctx.error(path + ".acceleration", "expected above 0 m/s²");
  if (brakeDeceleration < 0 || coastDeceleration < 0)
    ctx.error(path, "expected brake and coast decelerations of 0 m/s² or more");
  if (!(wheelBase > 0)) ctx.error(path + ".wheelBase", "expected a wheel base above 0 m");
  if (grip < 0) ctx.error(path + ".grip", "expected a grip of 0 or more");
}

}  // namespace mc

#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/kits/traffic/lane_path.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_types.h"

namespace mc {

class LoadContext;
class Collider;
class PhysicsWorld;
class RigidBody;
class TrafficLoop;

// A car of the traffic kit: it drives its loop of waypoints as a physical body (the RigidBody on
// its object), keeping to the loop's lane at a cruising speed, slowing for corners, behind a
// car ahead and to a stop before any body in the way. It steers and drives with limited grip,
// so pushes, spins and throws act on it as on any body; once it is tipped over or knocked far
// off its lane it is a wreck and drives no more. It carries the template of its own wreck, the
// copy that takes the live car's place when something grabs it.
class TrafficCar : public Component {
  MC_COMPONENT(TrafficCar)
 public:
  TemplateRef wreckTemplate;  // a copy of this car without its driving parts
  Ref<TrafficLoop> loop;      // the loop it drives; none: it stands still
  float cruiseSpeed = 10;     // m/s on a straight road
  float turnSpeed = 5;        // m/s through a right-angle corner
  float acceleration = 3;     // m/s²
  float braking = 8;          // m/s²
  float grip = 12;            // m/s² of sideways slip the tyres take out
  float steerRate = 90;       // degrees per second of heading change at most
  float lookAhead = 6;        // metres along the lane to the point it steers for
  float stopGap = 3;          // metres left before a body it stops for
  float senseRadius = 1;      // of the sphere swept ahead to find bodies in the way
  LayerMask senseMask = kAllLayers;
  float wreckTilt = 45;    // degrees of tilt past which it is a wreck
  float wreckOffLane = 4;  // metres off its lane past which it is a wreck
  bool wrecked = false;
  int segment = 0;  // of the lane it is on

  void start();
  void fixedUpdate();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  // Puts the car on `onLoop` at its lane's nearest segment to where the car stands.
  void join(TrafficLoop& onLoop);
  bool driving() const { return !wrecked && loop; }
  // Stops driving for good; the body is left to physics, sliding on its body's own friction.
  void wreck();
  // The speed it last aimed for (m/s): cruising, a corner's, or what a body ahead leaves.
  float targetSpeed() const { return targetSpeed_; }

 private:
  void drive(const LanePath& lane);
  float cornerSpeed(const LanePath& lane, const LanePath::Place& place) const;
  float clearSpeed(float speed, float reach, float& bodyAhead) const;
  float crossingSpeed(float speed, float look) const;
  float runSpeed(const LanePath::Run& run, float bodyAhead) const;

  Ref<RigidBody> body_;
  Ref<Collider> shell_;           // the collider that touches the road
  PhysicsMaterial bodyMaterial_;  // its own, given back when the car is wrecked
  PhysicsWorld* physics_ = nullptr;
  float halfLength_ = 2.3f;  // centre to bumper
  float centreHeight_ = 0.75f;
  float targetSpeed_ = 0;
};

}  // namespace mc

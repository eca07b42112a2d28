#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace mc {
class LoadContext;
}

namespace mc::zone {

// Flies its object along a ballistic arc to `targetLocation`. The arc is worked out in a model
// of 60 steps a second, its apex growing with the jump's length, and played back at its own
// fixed pace on unscaled time, so a jump runs alike in a slowed or paused game. The caller
// ends a jump by clearing `doTrajectory`; left alone the object keeps following the arc down.
class TrajectoryTarget : public Component {
  MC_COMPONENT(TrajectoryTarget)
 public:
  Vector3 targetLocation;
  bool doTrajectory = false;
  float maxHeight = 5;
  float maxLength = 10;
  float dropSpeed = 1;  // gravity of the model, units per second squared

  // Starts a jump from where the object is; returns the model steps from launch to the apex.
  float InitLaunch();

  // Every frame while `doTrajectory`: the object is placed on the arc.
  void update();

  void onValidate(LoadContext& ctx, const std::string& path) const;

  Vector3 startingPosition() const { return startingPosition_; }
  Vector3 startingVelocity() const { return startingVelocity_; }
  // Where the arc is after `n` model steps (a real number) from launch.
  Vector3 pointAt(float n) const;

  // The model's vertical launch speed (units a second) for an apex `height` under `gravityY`.
  static float launchSpeed(float height, float gravityY);
  // Model steps from launch to the apex for a vertical launch speed.
  static float stepsToApex(float verticalSpeed, float gravityY);

 private:
  Vector3 startingPosition_;
  Vector3 normalDelta_;
  Vector3 gravity_;
  Vector3 startingVelocity_;
  float ourTimer_ = 0;
  [[maybe_unused]] RaycastHit hit_;   // carried; not used
  [[maybe_unused]] Ray ray_;          // carried; not used
  [[maybe_unused]] float dist_ = 10;  // carried; not used
};

}  // namespace mc::zone

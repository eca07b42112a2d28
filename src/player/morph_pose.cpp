/*
 * Rescales Body after the animator has moved on, deriving the scale anew each frame from the state
 * and its time, so no progress is stored.
 */
#include "player/morph_pose.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/math/mathf.h"

namespace mc {

MC_REFLECT(MorphPose) {
  t.field("Body", &MorphPose::Body)
      .field("RobotScale", &MorphPose::RobotScale)
      .field("VehicleScale", &MorphPose::VehicleScale);
}

void MorphPose::start() {
  anim_ = getComponent<Animator>();
}

void MorphPose::lateUpdate() {
  if (!anim_ || !Body) return;
  // Any state other than the two morph states leaves this at 0, which gives RobotScale.
  float share = 0;  // 0 the robot's shape, 1 the vehicle's
  const float t = clamp01(anim_->getCurrentNormalizedTime(0));
  if (anim_->isCurrentState("RobotToVehicle", 0))
    share = t;
  else if (anim_->isCurrentState("VehicleToRobot", 0))
    share = 1 - t;
  // Eased, so the fold starts and ends gently.
  share = share * share * (3 - 2 * share);
  // A quarter into "RobotToVehicle" the eased share is 0.15625; a quarter into "VehicleToRobot" it
  // is 0.84375.
  Body->transform().setLocalScale(lerp(RobotScale, VehicleScale, share));
}

void MorphPose::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponent<Animator>()) ctx.error(path, "expected an Animator on the morph model");
  if (!Body) ctx.error(path + ".Body", "expected the object whose shape the morph changes");
}

}  // namespace mc

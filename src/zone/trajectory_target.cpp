#include "zone/trajectory_target.h"

#include <algorithm>
#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc::zone {

namespace {
// One model step and its square, as the arc's formulas write them.
constexpr float kStep = 0.016666668f;
constexpr float kStepSquared = 0.0002777778f;
// Real seconds per model step of the playback: about 384.6 steps a second, not 60.
constexpr float kPlaybackStep = 0.0026f;
constexpr float kMinApex = 0.2f;
constexpr float kSamePoint = 1e-5f;
}  // namespace

MC_REFLECT(TrajectoryTarget) {
  t.field("targetLocation", &TrajectoryTarget::targetLocation)
      .field("doTrajectory", &TrajectoryTarget::doTrajectory)
      .field("maxHeight", &TrajectoryTarget::maxHeight)
      .field("maxLength", &TrajectoryTarget::maxLength)
      .field("dropSpeed", &TrajectoryTarget::dropSpeed)
      .method("InitLaunch", &TrajectoryTarget::InitLaunch);
}

float TrajectoryTarget::launchSpeed(float height, float gravityY) {
  if (height <= 0) return 0;
  const float g = gravityY * kStepSquared;
  const float a = 0.5f / g;
  const float d = std::sqrt(height * (-4 * a) + 0.25f);
  float u = (-0.5f - d) / (2 * a);
  if (u < 0) u = (d - 0.5f) / (2 * a);
  return u * 60;
}

float TrajectoryTarget::stepsToApex(float verticalSpeed, float gravityY) {
  const float g = gravityY * kStepSquared;
  return (verticalSpeed * -kStep) / g - 1;
}

float TrajectoryTarget::InitLaunch() {
  gravity_ = {0, -dropSpeed, 0};
  ourTimer_ = 0;
  startingPosition_ = transform().position();
  const Vector3 delta = targetLocation - startingPosition_;
  normalDelta_ = delta.magnitude() > kSamePoint ? delta.normalized() : Vector3::zero();
  const Vector3 d = normalDelta_;
  const float length = std::fabs(std::min(delta.magnitude(), maxLength));
  const float h = maxHeight * length / maxLength;
  const float climb = 0.5f * std::min(h, d.y * maxHeight);
  const float apex = std::max(h + climb, kMinApex);
  const float v = launchSpeed(apex, gravity_.y);
  const float steps = stepsToApex(v, gravity_.y);
  // Close below the start the climb allowance outweighs the length; the arc would then leave
  // backwards, away from the target. It drops straight instead.
  const float s = std::max(length + climb, 0.0f) / steps * 60;
  const float k = 1 - 0.8f * dot(d, transform().up());
  startingVelocity_ = {d.x * s * 0.5f * k, v, d.z * s * 0.5f * k};
  doTrajectory = true;
  return steps;
}

Vector3 TrajectoryTarget::pointAt(float n) const {
  return startingPosition_ + (startingVelocity_ * kStep) * n +
         (gravity_ * kStepSquared) * ((n * n + n) / 2);
}

void TrajectoryTarget::update() {
  if (!doTrajectory) return;
  ourTimer_ += time().unscaledDeltaTime;
  transform().setPosition(pointAt(ourTimer_ / kPlaybackStep));
}

void TrajectoryTarget::onValidate(LoadContext& ctx, const std::string& path) const {
  if (dropSpeed <= 0) ctx.error(path + ".dropSpeed", "expected a drop speed above 0");
  // The apex height is maxHeight x length / maxLength.
  if (maxLength <= 0) ctx.error(path + ".maxLength", "expected a longest jump above 0");
}

}  // namespace mc::zone

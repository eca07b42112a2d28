#include "platform/animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace mc {

namespace {

constexpr float kTiny = 1e-5f;

}  // namespace

void solveTwoBoneIk(Transform& upper, Transform& lower, Transform& end, Vector3 target,
                    float weight, Vector3 bendAxis) {
  weight = clamp01(weight);
  if (weight <= 0) return;
  const Vector3 a = upper.position();
  const Vector3 b = lower.position();
  const Vector3 c = end.position();
  const float lab = (b - a).magnitude();
  const float lcb = (c - b).magnitude();
  if (lab < kTiny || lcb < kTiny) return;
  const Vector3 goal = c + (target - c) * weight;
  // Keep the target inside the ring the two bones can reach.
  const float lat = clamp((goal - a).magnitude(), std::fabs(lab - lcb) + kTiny, lab + lcb - kTiny);

  // The plane of the bend: the limb's own, else the given axis.
  Vector3 axis = cross(b - a, c - b);
  if (axis.sqrMagnitude() < kTiny * kTiny) axis = bendAxis;
  if (axis.sqrMagnitude() < kTiny * kTiny) return;
  axis = axis.normalized();

  // Law of cosines: the angle at the lower joint between the two bones for that reach.
  const float cosNow = clamp(dot((a - b).normalized(), (c - b).normalized()), -1.0f, 1.0f);
  const float cosWanted = clamp((lab * lab + lcb * lcb - lat * lat) / (2 * lab * lcb), -1.0f, 1.0f);
  const float bend = (std::acos(cosNow) - std::acos(cosWanted)) * kRad2Deg;
  // Opening the joint turns the lower bone away from the upper one, about the bend axis.
  const Quaternion lowerTurn = Quaternion::angleAxis(bend, axis);
  const Quaternion endRotation = end.rotation();
  lower.setRotation((lowerTurn * lower.rotation()).normalized());
  const Vector3 newC = b + lowerTurn * (c - b);

  // Swing the whole limb about the upper joint onto the target.
  Vector3 toGoal = goal - a;
  if (toGoal.sqrMagnitude() < kTiny * kTiny) toGoal = newC - a;
  const Quaternion swing = Quaternion::fromToRotation(newC - a, toGoal);
  upper.setRotation((swing * upper.rotation()).normalized());
  if (!end.isChildOf(lower)) {
    end.setPosition(a + swing * (newC - a));
    end.setRotation(endRotation);
  }
}

void lookAt(Transform& head, Vector3 target, float weight, float maxDegrees) {
  weight = clamp01(weight);
  const Vector3 to = target - head.position();
  if (weight <= 0 || to.sqrMagnitude() < kTiny * kTiny) return;
  const Quaternion from = head.rotation();
  Quaternion turn = Quaternion::fromToRotation(from * Vector3::forward(), to.normalized());
  float degrees = 0;
  Vector3 axis;
  turn.toAngleAxis(degrees, axis);
  if (degrees > 180) degrees -= 360;
  degrees = clamp(degrees, -maxDegrees, maxDegrees) * weight;
  head.setRotation((Quaternion::angleAxis(degrees, axis) * from).normalized());
}

}  // namespace mc

/*
 * The longer vector routines: stepping, projection, angles and damping. They work on whole vectors
 * rather than on separate components, so limits apply to length and leave direction alone.
 */
#include "platform/math/vector3.h"

namespace mc {

Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 delta = target - current;
  const float d = delta.magnitude();
  // The d == 0 test matters for a negative maxDelta, where the first test fails and the division
  // below would be by zero.
  if (d <= maxDelta || d == 0.0f) return target;
  return current + delta * (maxDelta / d);
}

Vector3 project(Vector3 v, Vector3 onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  if (sqr < 1e-15f) return Vector3::zero();
  // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto (2,0,0)
  // is 6 / 4 times it, (3,0,0).
  return onNormal * (dot(v, onNormal) / sqr);
}

Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - project(v, planeNormal);
}

float angle(Vector3 from, Vector3 to) {
  // atan2 of |cross| and dot stays exact for nearly parallel vectors, unlike acos.
  if (from.sqrMagnitude() < 1e-15f || to.sqrMagnitude() < 1e-15f) return 0.0f;
  return std::atan2(cross(from, to).magnitude(), dot(from, to)) * kRad2Deg;
}

float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // sign(0) is 1, so opposite vectors give +180 whatever the axis.
  return angle(from, to) * sign(dot(axis, cross(from, to)));
}

Vector3 clampMagnitude(Vector3 v, float maxLength) {
  // Comparing squares skips the root for short vectors and also keeps a zero vector away from the
  // division.
  const float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  // Clamping the gap as one vector caps the speed without bending the path, which clamping each
  // axis would do.
  const Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Passing the target stops on it at rest.
  if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = Vector3::zero();
  }
  return output;
}

}  // namespace mc

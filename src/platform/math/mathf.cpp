/*
 * Steps a value toward a target as a damped spring, with the speed carried between calls in the
 * caller's velocity variable.
 */
#include "platform/math/mathf.h"

namespace mc {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of exp(-x), which stays between 0 and 1 for any non-negative time
  // step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  // Speed is limited by shortening the gap the spring sees: maxSpeed 10 with smoothTime 0.5 caps
  // it at 5.
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Landing on or past the target stops there at rest (no division by deltaTime, which may be 0).
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Moves the target to the nearest equivalent angle: from 350 to 10 it becomes 370, so the result
  // may leave [0, 360).
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace mc

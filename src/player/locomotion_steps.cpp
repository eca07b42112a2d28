/*
 * Stateless helpers for one locomotion step: callers keep the grounded flag, normal and probe
 * length between calls and pass them in again.
 */
#include "player/locomotion_steps.h"

#include "platform/animation/animator.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mc::locomotion {

void probeGround(const Transform& body, const PhysicsWorld& physics, float distance, LayerMask mask,
                 Animator& animator, bool& grounded, Vector3& normal) {
  // The raised start uses up 0.1 of the ray: a distance of 0.3 reaches only 0.2 below the
  // position.
  const Vector3 origin = body.position() + Vector3::up() * 0.1f;
  const auto hit = physics.raycast(origin, Vector3::down(), distance, mask);
  grounded = hit.has_value();
  normal = hit ? hit->normal : Vector3::up();
  animator.applyRootMotion = grounded;
}

Vector3 toLocal(const Transform& body, Vector3 move) {
  if (move.magnitude() > 1) move.normalize();
  return body.inverseTransformDirection(move);
}

Vector3 alongGround(Vector3 localMove, Vector3 normal) {
  return normal.sqrMagnitude() >= kEpsilon ? projectOnPlane(localMove, normal) : localMove;
}

void followHeading(Transform& body, float targetHeading, float stepTime) {
  Vector3 euler = body.eulerAngles();
  // With a step of 0.02 the share is 0.12, so 350° heading for 10° moves 2.4° up through north.
  euler.y = lerpAngle(euler.y, targetHeading, clamp(6 * stepTime, 0.0f, 1.0f));
  body.setEulerAngles(euler);
}

void extraTurn(Transform& body, float turn, float forward, float stationarySpeed, float movingSpeed,
               float stepTime) {
  // Backward movement clamps to 0 and turns at the stationary speed; speeds 180 and 360 with
  // forward 0.5 give 270.
  const float turnSpeed = lerp(stationarySpeed, movingSpeed, clamp01(forward));
  body.rotate(Vector3(0, turn * turnSpeed * stepTime, 0));
}

float fall(RigidBody& body, Vector3 gravity, float multiplier, float fullProbeLength) {
  body.addForce(gravity * multiplier - gravity);
  return body.velocity().y > 0 ? 0.01f : fullProbeLength;
}

float leadingLeg(float normalizedTime, float offset, float threshold, float forward) {
  // Normalized time counts loops, so it is wrapped: 3.9 + 0.2 becomes 0.1.
  const float phase = clamp(repeat(normalizedTime + offset, 1), 0.0f, 1.0f);
  return phase < threshold ? forward : -forward;
}

}  // namespace mc::locomotion

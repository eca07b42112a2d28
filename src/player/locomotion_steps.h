#pragma once

#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

class Animator;
class PhysicsWorld;
class RigidBody;
class Transform;

// The steps the robot's and the dragon's locomotion share.
namespace locomotion {

// The ground probe: a ray from 0.1 m above the feet, straight down, `distance` long, against
// `mask`. Sets `grounded` and `normal` (straight up on a miss) and root motion on while grounded.
void probeGround(const Transform& body, const PhysicsWorld& physics, float distance, LayerMask mask,
                 Animator& animator, bool& grounded, Vector3& normal);
// The adventure move before the probe: shortened to length 1, in the body's own axes.
Vector3 toLocal(const Transform& body, Vector3 move);
// ...and after it: onto the ground plane (unless the normal has no length).
Vector3 alongGround(Vector3 localMove, Vector3 normal);
// Turns toward `targetHeading` (degrees) by clamp(6 × step time, 0, 1) of the short way round;
// pitch and roll stay.
void followHeading(Transform& body, float targetHeading, float stepTime);
// Turns by `turn` × (a turn speed between stationary and moving by the forward amount) × step.
void extraTurn(Transform& body, float turn, float forward, float stationarySpeed, float movingSpeed,
               float stepTime);
// Airborne: the extra gravity (g × multiplier − g) as a mass-dependent force; returns the next
// probe length, short (0.01 m) only while rising, so that a body at rest finds the ground again.
float fall(RigidBody& body, Vector3 gravity, float multiplier, float fullProbeLength);
// The leading leg: +forward while the phase of the cycle at `normalizedTime` plus `offset` is
// below `threshold`, else −forward.
float leadingLeg(float normalizedTime, float offset, float threshold, float forward);

}  // namespace locomotion
}  // namespace mc

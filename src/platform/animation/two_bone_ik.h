#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Transform;

// Turns a two-bone limb so that its end reaches `target` (world space): the lower joint bends
// in the plane the limb is bent in now (else about `bendAxis`, world space), then the upper
// joint swings the limb onto the target. A target out of reach straightens the limb toward it;
// one at the shoulder folds it as far as its bones allow. When `end` is not under `lower` in
// the hierarchy it is moved to where the limb now ends. `weight` blends from the pose (0) to
// the solution (1).
void solveTwoBoneIk(Transform& upper, Transform& lower, Transform& end, Vector3 target,
                    float weight, Vector3 bendAxis = Vector3::right());

// Turns `head` so that its forward axis points toward `target`, by at most `maxDegrees` from
// where the pose left it, blended by `weight`.
void lookAt(Transform& head, Vector3 target, float weight, float maxDegrees);

}  // namespace mc

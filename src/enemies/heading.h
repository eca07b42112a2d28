#pragma once

#include "platform/math/vector3.h"

namespace mc {

class Transform;

// The heading difference from `from` to `to` in degrees, wrapped into (-180, 180].
float WrapDiff(float from, float to);

// The Euler heading of `t` in [0, 360): its rotation about the vertical axis.
float headingOf(const Transform& t);

// Turns `self` about the vertical axis toward `target` by 6 × dt of the remaining angle (the
// short way round); pitch and roll stay.
void turnTowards(Transform& self, Vector3 target, float dt);

}  // namespace mc

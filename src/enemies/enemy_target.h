#pragma once

#include "platform/math/vector3.h"

namespace mc {

class Object;

// Whether enemies fire at `target`: active in the scene, and the player's robot or dragon
// without its `dead` flag (a vehicle is never fired at).
bool isFitTarget(const Object* target);

// Where enemies aim at `target`: its position, plus `offset` unless it is the dragon.
Vector3 aimPoint(const Object& target, Vector3 offset);

}  // namespace mc

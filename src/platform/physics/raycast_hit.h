#pragma once

#include "platform/math/vector3.h"

namespace mc {

class Collider;
class RigidBody;
class Transform;

// One query hit; a default record has every field zero and no collider.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the body the collider belongs to, if any
  Transform* transform = nullptr;  // of the collider's object
};

}  // namespace mc

#pragma once

#include "platform/math/vector3.h"

namespace mc {

class Collider;

// What one physics step's solver did between a listened collider and another it touched:
// the impulse it applied over their contact points, in newton-seconds, and the contact where
// it was largest (the point half way between the two surfaces).
struct Impact {
  Collider* collider = nullptr;  // the listened one
  Collider* other = nullptr;
  Vector3 point;
  Vector3 normal;  // of the contact, pointing from `other` toward `collider`
  float impulse = 0;
};

// Hears the impacts of the colliders it listens to (PhysicsWorld::listenImpacts), after the
// step's trigger calls; it may change the world there as a trigger callback may.
class ImpactListener {
 public:
  virtual void onImpact(const Impact& impact) = 0;

 protected:
  ~ImpactListener() = default;
};

}  // namespace mc

#pragma once

class btCollisionWorld;

namespace mc {

struct PhysicsBody;

// Rules Bullet applies to each new contact point of a body that asks for them
// (CF_CUSTOM_MATERIAL_CALLBACK): the colliders' materials set the contact's friction and
// bounciness, and a contact on the edge of a static box where another static collider carries
// on flush across it (floor tiles, a road of slabs) is given the normal of the face it slides
// on, so bodies do not catch or pop at the seams.
namespace contact_rules {

// Installs the rules once for the process.
void install();
// Whether a body needs them: it has a collider with its own material, or it is a static box.
bool wanted(const PhysicsBody& b);
// The world whose step is running on this thread (the edge rule looks for neighbours in it).
class Stepping {
 public:
  explicit Stepping(btCollisionWorld& world);
  ~Stepping();
  Stepping(const Stepping&) = delete;
  Stepping& operator=(const Stepping&) = delete;
};

}  // namespace contact_rules
}  // namespace mc

#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Animator;
class BoxCollider;
class Collider;
class LoadContext;

// On the robot's hand, beside the hand trigger: the first car the open trigger touches is held
// in the pose of `Ref` (a traffic car through a copy of its wreck), and it is thrown along the
// robot's facing with a spin once "car throw" on layer 2 is past its release point.
class HandPickUp : public Component {
  MC_COMPONENT(HandPickUp)
 public:
  mc::Ref<Animator> ParentAnim;
  mc::Ref<Object> Ref;  // holding pose of the car: its local position and rotation
  mc::Ref<Object> Car;
  mc::Ref<BoxCollider> bx;

  void onTriggerEnter(Collider& c);
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void EnableBx();

 private:
  // Step 3 of a pick-up: the car itself, kinematic and weightless under the hand.
  void holdWhole(Object& car);
  void placeInHand(Object& car);
  void closeTrigger();
  void release();
};

}  // namespace mc

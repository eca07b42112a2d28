#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Animator;
class CapsuleCollider;
class DamageReceiver;
class LoadContext;
class NavAgent;
class PoliceCar;
class PoliceManAI;

// Plays the police man's get-out-of-the-car animation: closes the car's doors in every frame
// past 60 % of it and, past 98 %, switches on his agent, collider, behaviour and damage
// receiver and removes itself.
class PoliceManKickStart : public Component {
  MC_COMPONENT(PoliceManKickStart)
 public:
  Ref<Animator> Anim;
  Ref<NavAgent> navAgent;
  Ref<PoliceManAI> PolicManAi;
  Ref<CapsuleCollider> Cap;
  Ref<DamageReceiver> dam;
  Ref<Object> Target;
  Ref<PoliceCar> OriginCar;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  // The car's animator is kept apart: the car drops its PoliceCar the frame after the release.
  void setOriginCar(PoliceCar& car);

 private:
  Ref<Animator> originCarAnim_;
};

}  // namespace mc

/*
 * Bridges the time between a police man's creation and the start of his own behaviour. The
 * releasing car sets Target and calls setOriginCar; update then watches the animation, triggers
 * the car's doors and finally enables the man's components. Until that handover his behaviour has
 * not been given the target.
 */
#include "enemies/police_man_kick_start.h"

#include "enemies/damage_receiver.h"
#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"

namespace mc {

namespace {

const AnimatorParameterId kClose = AnimatorParameterId::of("Close");

}  // namespace

MC_REFLECT(PoliceManKickStart) {
  t.field("Anim", &PoliceManKickStart::Anim)
      .field("navAgent", &PoliceManKickStart::navAgent)
      .field("PolicManAi", &PoliceManKickStart::PolicManAi)
      .field("Cap", &PoliceManKickStart::Cap)
      .field("dam", &PoliceManKickStart::dam)
      .field("Target", &PoliceManKickStart::Target)
      .field("OriginCar", &PoliceManKickStart::OriginCar);
}

void PoliceManKickStart::setOriginCar(PoliceCar& car) {
  OriginCar = &car;
  originCarAnim_ = car.CarAnim;
}

void PoliceManKickStart::update() {
  // Without an animator there is no progress to follow, so the handover never comes.
  if (!Anim) return;
  const StateInfo state = Anim->getCurrentStateInfo(0);
  // Other animation states are ignored, so the handover needs a frame in which this state is
  // current and past the later threshold.
  if (!state.isName("GettingOutOfVehicle")) return;
  if (state.normalizedTime > 0.6f && originCarAnim_) originCarAnim_->setTrigger(kClose);
  if (state.normalizedTime > 0.98f) {
    if (navAgent) navAgent->setEnabled(true);
    if (Cap) Cap->setEnabled(true);
    if (PolicManAi) {
      // Set before the behaviour is enabled, so its first update already has someone to chase.
      PolicManAi->Target = Target;
      PolicManAi->setEnabled(true);
    }
    if (dam) dam->setEnabled(true);
    // Removing this component makes the handover happen once and ends the door triggers.
    world().destroy(*this);
  }
}

void PoliceManKickStart::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!Anim) ctx.error(path + ".Anim", "expected the police man's Animator");
  if (!navAgent) ctx.error(path + ".navAgent", "expected the police man's NavAgent");
  if (!PolicManAi) ctx.error(path + ".PolicManAi", "expected the police man's PoliceManAI");
  if (!Cap) ctx.error(path + ".Cap", "expected the police man's CapsuleCollider");
  if (!dam) ctx.error(path + ".dam", "expected the police man's DamageReceiver");
}

}  // namespace mc

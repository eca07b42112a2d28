#include "enemies/police_car.h"

#include <algorithm>

#include "enemies/police_ai_spawner.h"
#include "enemies/police_man_ai.h"
#include "enemies/police_man_kick_start.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"

namespace mc {

MC_REFLECT(PoliceCar) {
  t.field("Target", &PoliceCar::Target)
      .field("navAgent", &PoliceCar::navAgent)
      .field("CarAnim", &PoliceCar::CarAnim)
      .field("distance", &PoliceCar::distance)
      .field("TargetDistance", &PoliceCar::TargetDistance)
      .field("ReachedOnce", &PoliceCar::ReachedOnce)
      .field("PrevPos", &PoliceCar::PrevPos)
      .field("StopThisNonsense", &PoliceCar::StopThisNonsense)
      .field("PoliceMan", &PoliceCar::PoliceMan)
      .field("SpawnPoint", &PoliceCar::SpawnPoint)
      .field("PAIS", &PoliceCar::PAIS);
}

void PoliceCar::start() {
  StopThisNonsense = false;
}

void PoliceCar::update() {
  if (StopThisNonsense) {
    if (navAgent) world().destroy(*navAgent);
    if (PAIS) std::erase(PAIS->PoliceCarAIs, Ref<PoliceCar>(this));
    world().destroy(*this);
    return;
  }
  const Vector3 position = transform().position();
  if (Target) {
    distance = mc::distance(position, Target->transform().position());
    if (distance < TargetDistance)
      ReachedOnce = true;
    else if (distance > TargetDistance)
      ReachedOnce = false;
    if (ReachedOnce && mc::distance(PrevPos, position) == 0) release();
    if (navAgent) navAgent->setDestination(Target->transform().position());
  }
  PrevPos = position;
}

void PoliceCar::release() {
  StopThisNonsense = true;
  if (CarAnim) CarAnim->setTrigger("Open");
  const Transform& door = SpawnPoint ? SpawnPoint->transform() : transform();
  Object* man = world().instantiate(PoliceMan, door.position(), door.rotation());
  PoliceManKickStart* kick = man ? man->getComponent<PoliceManKickStart>() : nullptr;
  if (!kick) return;
  kick->Target = Target;
  if (kick->PolicManAi) {
    kick->PolicManAi->PAIS = PAIS;
    if (PAIS) PAIS->PoliceManAIs.push_back(kick->PolicManAi);
  }
  kick->setOriginCar(*this);
}

void PoliceCar::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!navAgent) ctx.error(path + ".navAgent", "expected the car's NavAgent");
  if (!CarAnim) ctx.error(path + ".CarAnim", "expected the car's Animator");
  if (!SpawnPoint) ctx.error(path + ".SpawnPoint", "expected the door point object");
  if (!PoliceMan)
    ctx.error(path + ".PoliceMan", "expected the police man template");
  else if (!PoliceMan.asset->root().getComponent<PoliceManKickStart>())
    ctx.error(path + ".PoliceMan",
              "expected a template with a PoliceManKickStart, found " + PoliceMan.asset->name());
}

}  // namespace mc

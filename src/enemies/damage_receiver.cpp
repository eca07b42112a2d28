/*
 * Takes damage for an object and carries out its death. ApplyDamage lowers hp, calls Dead at 0 or
 * below and then redraws the health bar; Dead removes a wreck or passes the death to a component
 * of the object. Since Dead can run twice for one life, isdead and removed_ keep the mission
 * counters from being lowered twice.
 */
#include "enemies/damage_receiver.h"

#include "enemies/police_man_ai.h"
#include "enemies/robot_ai.h"
#include "enemies/vehicle_kit_link.h"
#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "flow/police_destroy.h"
#include "flow/robot_destroy.h"
#include "flow/score_script.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "player/dragon_controller.h"
#include "player/my_third_person_character.h"

namespace mc {

MC_REFLECT(DamageReceiver) {
  t.inherit<HitPoints>()
      .field("HealthBar", &DamageReceiver::HealthBar)
      .field("HitSound", &DamageReceiver::HitSound)
      .field("Effect", &DamageReceiver::Effect)
      .field("UseRotationOf", &DamageReceiver::UseRotationOf)
      .field("CanDestroy", &DamageReceiver::CanDestroy)
      .field("isdead", &DamageReceiver::isdead);
}

namespace {

// While the kit link holds no test, no object counts as a vehicle.
bool isVehicle(const Object& o) {
  auto test = VehicleKitLink::instance().isVehicle;
  return test && test(o);
}

}  // namespace

void DamageReceiver::start() {
  hp = HP;
  showHealth();
}

// The player keeps its hit points while it is switched off (turned into a vehicle).
void DamageReceiver::onEnable() {
  // A wreck that was only switched off can be enabled again; it then has full hit points and may
  // be counted once more.
  if (!object().compareTag("Player")) {
    hp = HP;
    removed_ = false;
  }
  showHealth();
}

void DamageReceiver::ApplyDamage(int damage) {
  if (hp < 0) return;  // a receiver at exactly 0 still takes one more hit
  if (!HitSound.empty()) {
    const int pick = world().random().range(0, static_cast<int>(HitSound.size()));
    AudioSource::playClipAtPoint(world(), HitSound[pick], transform().position());
  }
  hp -= damage;
  // With hp 10, a hit of 10 leaves 0 and runs Dead; another of 5 leaves -5 and runs it again.
  // Later hits are ignored.
  if (hp <= 0) Dead();
  showHealth();
}

void DamageReceiver::Dead() {
  // A death effect takes precedence: with one set, none of the owner branches below is reached.
  if (Effect) return removeWreck();
  Object& o = object();
  if (RobotAI* robot = getComponent<RobotAI>(); robot && !isdead) {
    isdead = true;
    --RobotDestroy::robotscore;
    robot->Die();
    return;
  }
  if (auto* robot = getComponent<MyThirdPersonCharacter>()) return robot->die();
  if (auto* dragon = getComponent<DragonController>()) return dragon->Die();
  if (isVehicle(o)) {
    o.setActive(false);
    return;
  }
  if (PoliceManAI* man = getComponent<PoliceManAI>(); man && !isdead) {
    isdead = true;
    man->Die();
    --PoliceDestroy::policescore;
  }
}

// A further hit at 0 hit points, before the wreck is gone at the end of the frame, must not
// count the same car again.
void DamageReceiver::removeWreck() {
  if (removed_) return;
  removed_ = true;
  Object& o = object();
  if (UseRotationOf == EffectRotations::Effect)
    world().instantiate(Effect, transform().position(),
                        Effect.asset->root().transform().rotation());
  else if (UseRotationOf == EffectRotations::Self)
    world().instantiate(Effect, transform().position(), transform().rotation());
  if (CanDestroy)
    world().destroy(o);
  else
    o.setActive(false);
  // Lowered before the vehicle check, so every removed wreck counts, vehicle or not.
  --ScoreScript::DeadTrafficCarCount;
  if (!isVehicle(o)) return;
  // No failure is scheduled when the dialogs already have checkfail set.
  if (GameManager::instance && !(GameDialogs::instance && GameDialogs::instance->checkfail))
    GameManager::instance->OnFailAfter(2);
  if (auto find = VehicleKitLink::instance().drivingButtons)
    if (Object* buttons = find(world())) buttons->setActive(false);
}

void DamageReceiver::showHealth() {
  // The casts keep the fraction: 25 of 100 gives 0.25, where integer division would give 0. An HP
  // of 0 would divide by zero.
  if (HealthBar && HP != 0) HealthBar->fillAmount = static_cast<float>(hp) / static_cast<float>(HP);
}

}  // namespace mc

/*
 * Runs a police man from the moment his behaviour is switched on until his body is removed. Each
 * update fires, decides about shooting, feeds speed and turn to the animator, steers the agent to
 * the target and poses the gun. Die starts a timed chain: DeadNDisappear follows after a delay,
 * makes the body limp and signs the man off at his spawner.
 */
#include "enemies/police_man_ai.h"

#include <algorithm>

#include "enemies/heading.h"
#include "enemies/limp_body.h"
#include "enemies/police_ai_spawner.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"

namespace mc {

namespace {

const AnimatorParameterId kSpeed = AnimatorParameterId::of("speed");
const AnimatorParameterId kYaw = AnimatorParameterId::of("yaw");
const AnimatorParameterId kDead = AnimatorParameterId::of("dead");

}  // namespace

MC_REFLECT(PoliceManAI) {
  t.field("Target", &PoliceManAI::Target)
      .field("TargetOffset", &PoliceManAI::TargetOffset)
      .field("TargetOffsetToUse", &PoliceManAI::TargetOffsetToUse)
      .field("navAgent", &PoliceManAI::navAgent)
      .field("ThisAnim", &PoliceManAI::ThisAnim)
      .field("WeaponLists", &PoliceManAI::WeaponLists)
      .field("GunsLists", &PoliceManAI::GunsLists)
      .field("CurrentWeapon", &PoliceManAI::CurrentWeapon)
      .field("shoot", &PoliceManAI::shoot)
      .field("YPrevAngle", &PoliceManAI::YPrevAngle)
      .field("m_Yaw", &PoliceManAI::m_Yaw)
      .field("dead", &PoliceManAI::dead)
      .field("none", &PoliceManAI::none)
      .field("PAIS", &PoliceManAI::PAIS)
      .method("LaunchWeapon", static_cast<void (EnemyGunner::*)()>(&EnemyGunner::LaunchWeapon))
      .method("SelectWeapon", &PoliceManAI::SelectWeapon)
      .method("Die", &PoliceManAI::Die)
      .method("DeadNDisappear", &PoliceManAI::DeadNDisappear);
}

// Runs although the behaviour starts switched off in the template.
void PoliceManAI::awake() {
  rememberRestPoses();
  // poseGun is given this copy, so editing TargetOffset after awake does not move the aim.
  TargetOffsetToUse = TargetOffset;
}

void PoliceManAI::onEnable() {
  pickWeapon(world().random());
}

void PoliceManAI::onDisable() {
  hideWeapons();
}

void PoliceManAI::update() {
  // Acts on the value shoot held before this frame's decision, as decideShoot comes later.
  if (shoot) LaunchWeapon();
  // Each reference is checked once a frame; nothing below destroys what they point at.
  Object* target = Target.get();
  Animator* anim = ThisAnim.get();
  NavAgent* agent = navAgent.get();
  decideShoot(target, anim);
  // The animator gets speed as a fraction of the agent's maximum: moving at 2 with a maximum of 4
  // gives 0.5.
  if (agent && anim) anim->setFloat(kSpeed, agent->velocity().magnitude() / agent->speed);
  if (!dead) UpdateRotation();
  // Setting the destination leaves the body where it is: one heading serves both.
  const float heading = headingOf(transform());
  // The heading is taken after UpdateRotation, so m_Yaw covers this frame's turn as well.
  // YPrevAngle must still hold the previous frame's heading here and is overwritten only further
  // down.
  m_Yaw = WrapDiff(YPrevAngle, heading);
  if (anim) anim->setFloat(kYaw, m_Yaw);
  if (agent && target) agent->setDestination(target->transform().position());
  YPrevAngle = heading;
  // Comes after the turn, so the gun is posed against the body's final facing for this update.
  poseGun(target, TargetOffsetToUse);
}

void PoliceManAI::UpdateRotation() {
  if (Target) turnTowards(transform(), Target->transform().position(), time().deltaTime);
}

void PoliceManAI::Die() {
  shoot = false;
  dead = true;
  if (ThisAnim) ThisAnim->setBool(kDead, true);
  // Called by name, so the string must match the registered method.
  invoke("DeadNDisappear", 3);
}

void PoliceManAI::DeadNDisappear() {
  goLimp(object(), none, navAgent.get());
  // goLimp only schedules the object's removal, so this component is still alive for the sign-off.
  // Lowering count, say from 5 to 4, undoes one attempt in the spawner's tally. A man without a
  // spawner skips both steps.
  if (PAIS) {
    std::erase(PAIS->PoliceManAIs, Ref<PoliceManAI>(this));
    --PAIS->count;
  }
}

void PoliceManAI::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!navAgent) ctx.error(path + ".navAgent", "expected the police man's NavAgent");
  if (!ThisAnim) ctx.error(path + ".ThisAnim", "expected the police man's Animator");
  EnemyGunner::validate(ctx, path);
}

}  // namespace mc

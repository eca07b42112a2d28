/*
 * Drives the gunner half of the robot once its humanoid model is active. Enabling picks a weapon
 * and shows it, and disabling hides the weapons again. In between, update fires and decides about
 * shooting, onRootMotion poses the gun, and onIk places the left hand. CurrentWeapon ties the
 * steps together, and RoboParent supplies the target and the animator.
 */
#include "enemies/humanoid_ai.h"

#include "enemies/robot_ai.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(HumanoidAI) {
  t.field("Target", &HumanoidAI::Target)
      .field("TargetOffset", &HumanoidAI::TargetOffset)
      .field("TargetOffsetToUse", &HumanoidAI::TargetOffsetToUse)
      .field("RoboParent", &HumanoidAI::RoboParent)
      .field("WeaponLists", &HumanoidAI::WeaponLists)
      .field("GunsLists", &HumanoidAI::GunsLists)
      .field("LeftIks", &HumanoidAI::LeftIks)
      .field("CurrentWeapon", &HumanoidAI::CurrentWeapon)
      .field("shoot", &HumanoidAI::shoot)
      .method("LaunchWeapon", static_cast<void (EnemyGunner::*)()>(&EnemyGunner::LaunchWeapon))
      .method("SelectWeapon", &HumanoidAI::SelectWeapon);
}

// The humanoid model is hidden while the robot is a car, so this runs when it is first shown.
void HumanoidAI::awake() {
  rememberRestPoses();
  // Copied only here, so a later change of the robot's Target does not reach this component by
  // itself.
  if (RoboParent) Target = RoboParent->Target;
  TargetOffsetToUse = TargetOffset;
}

void HumanoidAI::onEnable() {
  pickWeapon(world().random());
  if (Object* weapon = currentWeapon()) weapon->setActive(true);
}

void HumanoidAI::onDisable() {
  hideWeapons();
}

void HumanoidAI::update() {
  // shoot is read before decideShoot runs, so a decision made in this frame can fire in the next
  // one at the earliest.
  if (shoot) LaunchWeapon();
  decideShoot(Target.get(), RoboParent ? RoboParent->HumanoidAIAnim.get() : nullptr);
}

void HumanoidAI::onIk(int) {
  if (!shoot || !RoboParent || !RoboParent->HumanoidAIAnim) return;
  // A weapon without a grip point leaves the left hand to the animation.
  if (CurrentWeapon >= static_cast<int>(LeftIks.size()) || !LeftIks[CurrentWeapon]) return;
  Animator& anim = *RoboParent->HumanoidAIAnim;
  anim.setIkPosition(IkGoal::LeftHand, LeftIks[CurrentWeapon]->transform().position());
  anim.setIkPositionWeight(IkGoal::LeftHand, 1);
}

void HumanoidAI::onRootMotion() {
  poseGun(Target.get(), TargetOffsetToUse);
}

void HumanoidAI::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!RoboParent) ctx.error(path + ".RoboParent", "expected the robot's RobotAI");
  // LeftIks is indexed by CurrentWeapon. Three weapons with two grips are an error, while spare
  // grips pass.
  if (LeftIks.size() < WeaponLists.size())
    ctx.error(path + ".LeftIks", "expected a left-hand grip point for each of the " +
                                     std::to_string(WeaponLists.size()) + " weapons, found " +
                                     std::to_string(LeftIks.size()));
  EnemyGunner::validate(ctx, path);
}

}  // namespace mc

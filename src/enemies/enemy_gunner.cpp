/*
 * Manages an enemy's weapons, its decision to fire and the pose of its gun model. WeaponLists,
 * GunsLists and IniPositions run in parallel, with CurrentWeapon as the index into all three.
 * rememberRestPoses must run before poseGun turns a gun, or the aimed rotation would be stored as
 * the rest pose. decideShoot sets the shoot flag that poseGun reads.
 */
#include "enemies/enemy_gunner.h"

#include "enemies/enemy_target.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/kits/weapons/weapon_launcher.h"

namespace mc {

void EnemyGunner::rememberRestPoses() {
  // Sized by the weapons, so a weapon without a gun model keeps the identity rotation.
  IniPositions.assign(WeaponLists.size(), Quaternion::identity());
  for (size_t i = 0; i < IniPositions.size() && i < GunsLists.size(); ++i)
    if (GunsLists[i]) IniPositions[i] = GunsLists[i]->transform().localRotation();
}

void EnemyGunner::pickWeapon(Random& random) {
  CurrentWeapon = random.range(0, static_cast<int>(WeaponLists.size()));
}

void EnemyGunner::hideWeapons() {
  for (const Ref<Object>& weapon : WeaponLists)
    if (weapon) weapon->setActive(false);
}

Object* EnemyGunner::currentWeapon() const {
  // An index outside the list gives null, so callers need only test the pointer.
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  return WeaponLists[CurrentWeapon].get();
}

Object* EnemyGunner::currentGun() const {
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(GunsLists.size())) return nullptr;
  return GunsLists[CurrentWeapon].get();
}

void EnemyGunner::LaunchWeapon() {
  if (Object* weapon = currentWeapon())
    if (auto* launcher = weapon->getComponent<WeaponLauncher>()) launcher->shoot();
}

// The index is stored unchecked; one out of range fires nothing. Unlike SelectWeapon, this
// switches no weapon object on or off.
void EnemyGunner::LaunchWeapon(int index) {
  CurrentWeapon = index;
  LaunchWeapon();
}

void EnemyGunner::SelectWeapon(int index) {
  if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return;
  // Hiding the old weapon first leaves it visible when the same index is selected again.
  if (Object* weapon = currentWeapon()) weapon->setActive(false);
  CurrentWeapon = index;
  if (Object* weapon = currentWeapon()) weapon->setActive(true);
}

void EnemyGunner::decideShoot(const Object* target, const Animator* anim) {
  if (!isFitTarget(target) || !anim) {
    shoot = false;
    return;
  }
  const StateInfo upper = anim->getCurrentStateInfo(1);
  // Early in "rifle idle" the flag keeps its value: at 0.05 nothing changes, at 0.2 shoot becomes
  // true.
  if (!upper.isName("rifle idle"))
    shoot = false;
  else if (upper.normalizedTime > 0.1f)
    shoot = true;
}

void EnemyGunner::poseGun(const Object* target, Vector3 offset) {
  Object* gun = currentGun();
  if (!gun) return;
  Transform& t = gun->transform();
  if (!shoot || !target) {
    // No check for a negative index is needed, as currentGun has already returned null for one.
    if (CurrentWeapon < static_cast<int>(IniPositions.size()))
      t.setLocalRotation(IniPositions[CurrentWeapon]);
    return;
  }
  const Vector3 look =
      Quaternion::lookRotation(aimPoint(*target, offset) - t.position()).eulerAngles();
  // Only pitch and heading come from the look rotation; the gun keeps its own roll.
  t.setRotation(Quaternion::euler(look.x, look.y, t.eulerAngles().z));
}

void EnemyGunner::validate(LoadContext& ctx, const std::string& path) const {
  if (GunsLists.size() < WeaponLists.size())
    ctx.error(path + ".GunsLists", "expected a gun model for each of the " +
                                       std::to_string(WeaponLists.size()) + " weapons, found " +
                                       std::to_string(GunsLists.size()));
  for (size_t i = 0; i < WeaponLists.size(); ++i)
    if (WeaponLists[i] && !WeaponLists[i]->getComponent<WeaponLauncher>())
      ctx.error(path + ".WeaponLists[" + std::to_string(i) + "]",
                "expected a weapon object with a WeaponLauncher");
}

}  // namespace mc

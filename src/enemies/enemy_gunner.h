#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Animator;
class LoadContext;
class Object;
class Random;

// Mixed into the police man and the enemy humanoid, which share: a list of weapons with a gun model
// each, the decision to fire while the upper body aims, and the gun pointed at the target.
struct EnemyGunner {
  std::vector<Ref<Object>> WeaponLists;
  std::vector<Ref<Object>> GunsLists;
  std::vector<Quaternion> IniPositions;
  int32_t CurrentWeapon = 0;
  bool shoot = false;

  // Creation: each gun model's local rotation is its rest pose.
  void rememberRestPoses();
  void pickWeapon(Random& random);
  void hideWeapons();
  void LaunchWeapon();
  void LaunchWeapon(int index);
  void SelectWeapon(int index);
  // Fires only at an active, living robot or dragon, once layer 1 has been in "rifle idle" past
  // 10 % of it; outside "rifle idle" it stops.
  void decideShoot(const Object* target, const Animator* anim);
  // While firing the gun's pitch and heading look at the aim point; otherwise it rests.
  void poseGun(const Object* target, Vector3 offset);
  Object* currentWeapon() const;
  Object* currentGun() const;

  void validate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <string>

#include "enemies/enemy_gunner.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Animator;
class LoadContext;
class NavAgent;
class PoliceAISpawner;

// A police man on foot: chases the player's body, turns to face it, fires his weapon while his
// upper body aims, and after Die goes limp at 3 s and is gone at 6 s.
class PoliceManAI : public Component, public EnemyGunner {
  MC_COMPONENT(PoliceManAI)
 public:
  Ref<Object> Target;
  Vector3 TargetOffset;
  Vector3 TargetOffsetToUse;
  Ref<NavAgent> navAgent;
  Ref<Animator> ThisAnim;

 private:
  float YPrevAngle = 0;
  float m_Yaw = 0;

 public:
  bool dead = false;
  int32_t none = 0;  // layer mask; its integer value is the layer of the limp body
  Ref<PoliceAISpawner> PAIS;

  void awake();
  void onEnable();
  void onDisable();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Die();
  void DeadNDisappear();

 private:
  void UpdateRotation();
};

}  // namespace mc

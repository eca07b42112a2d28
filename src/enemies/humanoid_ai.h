#pragma once

#include <string>
#include <vector>

#include "enemies/enemy_gunner.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;
class RobotAI;

// The enemy robot's humanoid model: fires its weapon while the upper body aims, points the gun
// at the target in the root-motion pass (so the robot moves only by its agent) and grips the gun
// with the left hand in the IK pass while firing.
class HumanoidAI : public Component, public EnemyGunner {
  MC_COMPONENT(HumanoidAI)
 public:
  Ref<Object> Target;
  Vector3 TargetOffset;
  Vector3 TargetOffsetToUse;
  Ref<RobotAI> RoboParent;
  std::vector<Ref<Object>> LeftIks;

  void awake();
  void onEnable();
  void onDisable();
  void update();
  void onRootMotion();
  void onIk(int layer);
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/nav_agent_property.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"

namespace mc {

class Animator;
class LoadContext;
class NavAgent;

enum class TransformStates : int32_t { car = 0, robot = 1 };

// An enemy robot: drives after its target in car form and, once within reach, turns for good
// into an armed humanoid (HumanoidAI on the humanoid model fights). Dies through its damage
// receiver: as a humanoid it is removed 13 s after Die, as a car it explodes at once.
class RobotAI : public Component {
  MC_COMPONENT(RobotAI)
 public:
  TransformStates TransformState = TransformStates::car;

 private:
  TransformStates LastTransformState = TransformStates::car;

 public:
  std::vector<NavAgentProperty> Properties;
  Ref<Object> Target;
  Ref<NavAgent> navAgent;

 private:
  float distance = 0;

 public:
  float TargetDistance = 0;
  Ref<Object> TransformableBot;
  Ref<Animator> TransformableBotAnim;
  Ref<Object> HumanoidAI;
  Ref<Animator> HumanoidAIAnim;

 private:
  float YPrevAngle = 0;
  float m_Yaw = 0;

 public:
  bool dead = false;
  TemplateRef CarDeadEffect;
  int32_t none = 0;  // layer mask; its integer value is the layer of the limp body

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void TransformationComplete();
  void Die();
  void DeadNDisappear();

 private:
  void UpdateRotation();
};

}  // namespace mc

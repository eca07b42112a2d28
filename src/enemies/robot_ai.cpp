/*
 * Controls an enemy that chases as a car and turns into a robot near its target. update measures
 * the distance, switches TransformState and starts the change on the car-form animator.
 * TransformationComplete then swaps the models, which wakes the humanoid's own component. From
 * there this class feeds the humanoid animator and turns the body, while the agent keeps steering
 * in both forms. Die takes a different path for each form.
 */
#include "enemies/robot_ai.h"

#include "enemies/damage_receiver.h"
#include "enemies/heading.h"
#include "enemies/humanoid_ai.h"
#include "enemies/limp_body.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"

namespace mc {

namespace {

// This parameter is set on the car-form model's animator, the other three on the humanoid's.
const AnimatorParameterId kToRobot = AnimatorParameterId::of("to robot");
const AnimatorParameterId kSpeed = AnimatorParameterId::of("speed");
const AnimatorParameterId kYaw = AnimatorParameterId::of("yaw");
const AnimatorParameterId kDead = AnimatorParameterId::of("dead");

}  // namespace

MC_REFLECT(RobotAI) {
  t.field("TransformState", &RobotAI::TransformState)
      .field("LastTransformState", &RobotAI::LastTransformState)
      .field("Properties", &RobotAI::Properties)
      .field("Target", &RobotAI::Target)
      .field("navAgent", &RobotAI::navAgent)
      .field("distance", &RobotAI::distance)
      .field("TargetDistance", &RobotAI::TargetDistance)
      .field("TransformableBot", &RobotAI::TransformableBot)
      .field("TransformableBotAnim", &RobotAI::TransformableBotAnim)
      .field("HumanoidAI", &RobotAI::HumanoidAI)
      .field("HumanoidAIAnim", &RobotAI::HumanoidAIAnim)
      .field("YPrevAngle", &RobotAI::YPrevAngle)
      .field("m_Yaw", &RobotAI::m_Yaw)
      .field("dead", &RobotAI::dead)
      .field("CarDeadEffect", &RobotAI::CarDeadEffect)
      .field("none", &RobotAI::none)
      .method("TransformationComplete", &RobotAI::TransformationComplete)
      .method("Die", &RobotAI::Die)
      .method("DeadNDisappear", &RobotAI::DeadNDisappear);
}

void RobotAI::start() {
  // Both states are reset, so values loaded from the scene do not count and the first update sees
  // no change of form.
  TransformState = TransformStates::car;
  LastTransformState = TransformStates::car;
}

void RobotAI::update() {
  const Vector3 target = Target ? Target->transform().position() : transform().position();
  if (Target) {
    distance = mc::distance(transform().position(), target);
    // The change is one-way: a target that moves out of range again does not bring the car back.
    if (distance < TargetDistance) TransformState = TransformStates::robot;
  }
  // The two states differ only in the update that makes the switch, because LastTransformState
  // catches up at the end. The animator is therefore told once.
  if (TransformState != LastTransformState && TransformState == TransformStates::robot &&
      TransformableBotAnim)
    TransformableBotAnim->setBool(kToRobot, true);
  const bool robot = TransformState == TransformStates::robot;
  // Until the humanoid model is shown its animator is not running (and starts afresh then).
  Animator* anim = robot && HumanoidAIAnim && HumanoidAIAnim->isActiveAndEnabled()
                       ? HumanoidAIAnim.get()
                       : nullptr;
  if (robot) {
    // The speed test avoids dividing by zero. Moving at 3 with a maximum of 6 gives 0.5.
    if (navAgent && anim && navAgent->speed > 0)
      anim->setFloat(kSpeed, navAgent->velocity().magnitude() / navAgent->speed);
    if (!dead) UpdateRotation();
  }
  // Setting the destination leaves the body where it is: one heading serves both.
  const float heading = headingOf(transform());
  if (robot) {
    // Measured after the rotation above, so this frame's turn is included.
    m_Yaw = WrapDiff(YPrevAngle, heading);
    if (anim) anim->setFloat(kYaw, m_Yaw);
  }
  if (navAgent && Target) navAgent->setDestination(target);
  LastTransformState = TransformState;
  // Stored in car form too. The first robot frame then measures one frame's turn, not all the
  // turning done while driving.
  YPrevAngle = heading;
}

void RobotAI::UpdateRotation() {
  if (Target) turnTowards(transform(), Target->transform().position(), time().deltaTime);
}

void RobotAI::TransformationComplete() {
  // A call that arrives while still in car form is ignored, so the models are not swapped early.
  if (TransformState != TransformStates::robot) return;
  if (TransformableBot) TransformableBot->setActive(false);
  // The humanoid's first activation runs its awake, which copies Target from this component, so
  // Target should be set by then.
  if (HumanoidAI) HumanoidAI->setActive(true);
}

void RobotAI::Die() {
  dead = true;
  // A robot plays its death animation and goes limp after 10 s; goLimp adds 3 s, so the object is
  // gone at about 13 s. A car goes through its DamageReceiver and is gone after 10 s without going
  // limp.
  if (TransformState == TransformStates::robot) {
    // The member HumanoidAI hides the component type of the same name in this class, so the type
    // has to be written with the class keyword.
    if (HumanoidAI)
      if (auto* fighter = HumanoidAI->getComponent<class HumanoidAI>()) fighter->shoot = false;
    if (HumanoidAIAnim) HumanoidAIAnim->setBool(kDead, true);
    invoke("DeadNDisappear", 10);
    return;
  }
  if (DamageReceiver* receiver = getComponent<DamageReceiver>()) {
    // Assigned before Dead is called, so the receiver already holds the car's effect at that
    // point.
    receiver->Effect = CarDeadEffect;
    receiver->Dead();
  }
  world().destroy(object(), 10);
}

void RobotAI::DeadNDisappear() {
  // Reached by name from the robot branch of Die.
  goLimp(object(), none, navAgent.get());
}

void RobotAI::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!navAgent) ctx.error(path + ".navAgent", "expected the robot's NavAgent");
  if (!TransformableBot) ctx.error(path + ".TransformableBot", "expected the car-form model");
  if (!TransformableBotAnim)
    ctx.error(path + ".TransformableBotAnim", "expected the car-form model's Animator");
  if (!HumanoidAI)
    ctx.error(path + ".HumanoidAI", "expected the humanoid model");
  else if (!HumanoidAI->getComponent<class HumanoidAI>())
    ctx.error(path + ".HumanoidAI", "expected a humanoid model with a HumanoidAI");
  if (!HumanoidAIAnim) ctx.error(path + ".HumanoidAIAnim", "expected the humanoid's Animator");
  if (!CarDeadEffect)
    ctx.error(path + ".CarDeadEffect", "expected the car-form explosion template");
  // Die looks for the receiver on this same object, not through a field, so the error carries the
  // plain path.
  if (!getComponent<DamageReceiver>())
    ctx.error(path, "expected a DamageReceiver on the robot's object");
}

}  // namespace mc

/*
 * Moves the dragon from a move vector and a jump flag handed to Move. Move works out turn and
 * forward amounts for the current mode, probes the ground, then passes control to the grounded or
 * the airborne handler, and finally feeds the results to the animator. Two flags split the states:
 * m_IsGrounded comes from the probe, while inAir means powered flight without gravity, so a dragon
 * off the ground with inAir false is falling. Die ends all this by removing the input and this
 * component.
 */
#include "player/dragon_controller.h"

#include <cmath>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "player/dragon_user_input.h"
#include "player/locomotion_steps.h"
#include "player/robot_parts.h"

namespace mc {

MC_REFLECT(DragonController) {
  t.field("mode", &DragonController::mode)
      .field("m_JumpPower", &DragonController::m_JumpPower)
      .field("m_GravityMultiplier", &DragonController::m_GravityMultiplier)
      .field("m_RunCycleLegOffset", &DragonController::m_RunCycleLegOffset)
      .field("m_MoveSpeedMultiplier", &DragonController::m_MoveSpeedMultiplier)
      .field("m_AnimSpeedMultiplier", &DragonController::m_AnimSpeedMultiplier)
      .field("m_GroundCheckDistance", &DragonController::m_GroundCheckDistance)
      .field("GroundLayer", &DragonController::GroundLayer)
      .field("m_IsGrounded", &DragonController::m_IsGrounded)
      .field("m_OrigGroundCheckDistance", &DragonController::m_OrigGroundCheckDistance)
      .field("m_MovingTurnSpeed", &DragonController::m_MovingTurnSpeed)
      .field("m_StationaryTurnSpeed", &DragonController::m_StationaryTurnSpeed)
      .field("MaxSpeed", &DragonController::MaxSpeed)
      .field("m_TurnAmount", &DragonController::m_TurnAmount)
      .field("m_ForwardAmount", &DragonController::m_ForwardAmount)
      .field("m_GroundNormal", &DragonController::m_GroundNormal)
      .field("fire", &DragonController::fire)
      .field("inAir", &DragonController::inAir)
      .field("fireFx", &DragonController::fireFx)
      .field("upButton", &DragonController::upButton)
      .field("downBtn", &DragonController::downBtn)
      .field("dead", &DragonController::dead)
      .field("Controls", &DragonController::Controls)
      .field("RobotControls", &DragonController::RobotControls)
      .field("prevYangle", &DragonController::prevYangle)
      .method("Die", &DragonController::Die)
      .method("ForceFly", &DragonController::ForceFly);
}

void DragonController::start() {
  inAir = false;
  m_Animator = getComponent<Animator>();
  m_Rigidbody = getComponent<RigidBody>();
  // Physics must not tip the body over; its heading is set by the locomotion helpers in Move.
  m_Rigidbody->setFreezeRotation(true);
  // Takeoff overwrites m_GroundCheckDistance, so the configured value is saved for the falling
  // code.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

// Brings the dragon's controls back after a pause or a dialog hid them; never after the death,
// which hides them in a frame whose update may still be to come.
void DragonController::update() {
  if (dead) return;
  // A time scale of 0 counts as paused, so controls hidden during a pause stay hidden until time
  // runs again.
  if (time().timeScale > 0 && Controls && !Controls->activeSelf()) {
    Controls->setActive(true);
    if (RobotControls) RobotControls->setActive(false);
  }
}

PhysicsWorld& DragonController::physics() const {
  return world().system<PhysicsWorld>();
}

void DragonController::Move(Vector3 move, bool jump) {
  const float stepTime = time().fixedDeltaTime;
  switch (mode) {
    case CharaterModes::Combat: {
      CheckGroundStatus();
      // In combat the input is used as it comes: x is the sideways amount and z the forward
      // amount, with no projection onto the ground.
      m_TurnAmount = move.x;
      m_ForwardAmount = move.z;
      // The heading follows the main camera; without one it stays.
      if (const Camera* cam = Camera::main(world()))
        locomotion::followHeading(transform(), cam->transform().eulerAngles().y, stepTime);
      break;
    }
    case CharaterModes::Adventure: {
      move = locomotion::toLocal(transform(), move);
      // The probe has to run before the projection, which needs the fresh ground normal.
      CheckGroundStatus();
      move = locomotion::alongGround(move, m_GroundNormal);
      // The angle is in radians from straight ahead: a local move of (0, 0, 1) gives 0 and (1, 0,
      // 0) gives about 1.57.
      m_TurnAmount = std::atan2(move.x, move.z);
      m_ForwardAmount = move.z;
      locomotion::extraTurn(transform(), m_TurnAmount, m_ForwardAmount, m_StationaryTurnSpeed,
                            m_MovingTurnSpeed, stepTime);
      break;
    }
    default:
      break;
  }
  if (m_IsGrounded) {
    // The walking velocity is written before the jump is handled; the other way round it would
    // wipe out the jump's upward speed. While fire is held it is not written at all.
    if (!fire) m_Rigidbody->setVelocity(transform().forward() * (m_ForwardAmount * MaxSpeed));
    HandleGroundedMovement(jump);
  } else {
    HandleAirborneMovement(jump);
  }
  UpdateAnimator(move, stepTime);
  prevYangle = transform().eulerAngles().y;
}

void DragonController::CheckGroundStatus() {
  locomotion::probeGround(transform(), physics(), m_GroundCheckDistance, GroundLayer, *m_Animator,
                          m_IsGrounded, m_GroundNormal);
}

void DragonController::HandleGroundedMovement(bool jump) {
  // Takeoff is accepted just from the ground movement state, so a jump requested during another
  // animation, such as breathing fire, is dropped.
  if (!jump || !m_Animator->isCurrentState("GroundMovment", 0)) return;
  const Vector3 v = m_Rigidbody->velocity();
  m_Rigidbody->setVelocity(Vector3(v.x, m_JumpPower, v.z));
  m_IsGrounded = false;
  m_Animator->applyRootMotion = false;
  m_GroundCheckDistance = 0.1f;
  // The jump rises under gravity first; 1.2 seconds later ForceFly turns it into flight.
  invoke("ForceFly", 1.2f);
}

void DragonController::ForceFly() {
  // inAir and the gravity switch change together here and in the airborne toggle; flight with
  // gravity on would sink, and a fall without it would not come down.
  inAir = true;
  m_Rigidbody->setUseGravity(false);
}

void DragonController::HandleAirborneMovement(bool jump) {
  if (jump && m_Animator->isCurrentState("Airborn Movment", 0)) {
    log().info(std::string("air") + (inAir ? "True" : "False"));
    // A jump in the air switches between flying and falling. The early return leaves the velocity
    // as it was for this step.
    inAir = !inAir;
    m_Rigidbody->setUseGravity(!inAir);
    return;
  }
  const Vector3 forward = transform().forward();
  if (inAir) {
    const Vector3 v = m_Rigidbody->velocity();
    // Climb and dive build up speed step by step: with a fixed step of 0.02 s, each adds or
    // removes 0.12. Up wins when both buttons are held.
    const float climb = 6 * time().fixedDeltaTime;
    const float x = forward.x * MaxSpeed * m_ForwardAmount;
    const float z = forward.z * MaxSpeed * m_ForwardAmount;
    if (upButton)
      m_Rigidbody->setVelocity(Vector3(x, v.y + climb, z));
    else if (downBtn)
      m_Rigidbody->setVelocity(Vector3(x, v.y - climb, z));
    else
      m_Rigidbody->setVelocity(forward * (m_ForwardAmount * MaxSpeed));
    return;
  }
  // The helper returns the probe length for the next ground check, which replaces the short one
  // set at takeoff.
  m_GroundCheckDistance = locomotion::fall(*m_Rigidbody, physics().gravity(), m_GravityMultiplier,
                                           m_OrigGroundCheckDistance);
}

void DragonController::UpdateAnimator(Vector3 move, float stepTime) {
  Animator& anim = *m_Animator;
  anim.setFloat("Forward", m_ForwardAmount, 0.1f, stepTime);
  anim.setBool("Fire", fire);

  const StateInfo state = anim.getCurrentStateInfo(0);
  // The effect follows the animation and not the button: at 0.5 of a breath clip it shows, at 0.95
  // it is hidden even if fire is still held.
  const bool breathing = (state.isName("breath fire") || state.isName("fly breath fire")) &&
                         state.normalizedTime > 0.2f && state.normalizedTime < 0.9f;
  if (fireFx) fireFx->setActive(breathing);

  anim.setBool("OnGround", m_IsGrounded);
  // Off the ground the vertical speed drives the pose. Playback speed goes back to 1 so that a
  // walking multiplier does not carry over into the air.
  if (!m_IsGrounded) {
    anim.setFloat("Jump", m_Rigidbody->velocity().y);
    anim.speed = 1;
    return;
  }
  anim.setFloat("JumpLeg", locomotion::leadingLeg(state.normalizedTime, m_RunCycleLegOffset, k_Half,
                                                  m_ForwardAmount));
  // The multiplier applies just while there is movement, so idling plays at normal speed.
  anim.speed = move.magnitude() > 0 ? m_AnimSpeedMultiplier : 1;
}

void DragonController::Die() {
  if (fireFx) fireFx->setActive(false);
  // A dragon killed in flight has gravity off and would otherwise hang in the air. The null checks
  // cover a death before start has fetched the components.
  if (m_Rigidbody) m_Rigidbody->setUseGravity(true);
  if (m_Animator) m_Animator->setTrigger("Dead");
  dead = true;
  // Removing the input stops further calls to Move. Destruction takes effect at the end of the
  // frame, so the members used below are still valid.
  if (auto* input = getComponent<DragonUserInput>()) world().destroy(*input);
  world().destroy(*this);
  if (Controls) Controls->setActive(false);
  GameDialogs* dialogs = GameDialogs::instance.get();
  // When the dialogs already have checkfail set, no further failure is scheduled.
  if (dialogs && dialogs->checkfail) return;
  if (GameManager* manager = GameManager::instance.get()) manager->OnFailAfter(5.0f);
}

void DragonController::onValidate(LoadContext& ctx, const std::string& path) const {
  robot_parts::requireBody(*this, ctx, path, false);
  if (!fireFx) ctx.error(path + ".fireFx", "expected the fire effect object");
  if (!Controls) ctx.error(path + ".Controls", "expected the dragon's control group object");
  if (!RobotControls)
    ctx.error(path + ".RobotControls", "expected the robot's control group object");
}

}  // namespace mc

/*
 * Carries out the robot's movement one physics step at a time. Move turns the input into turn and
 * forward amounts by mode and probes the ground, then handles a jump or fall, fits the capsule and
 * feeds the animator. The grounded flag links these stages: the probe sets it first, and a jump
 * clears it for the rest of the step. On the ground, onRootMotion feeds the animation's travel
 * back as body velocity; in the air the body keeps its own velocity. UpdateAnimator also consumes
 * the car flags and manages the jump effect.
 */
#include "player/my_third_person_character.h"

#include <cmath>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "player/locomotion_steps.h"
#include "player/my_third_person_user_control.h"
#include "player/robot_parts.h"

namespace mc {

MC_REFLECT(MyThirdPersonCharacter) {
  t.field("CharacterMode", &MyThirdPersonCharacter::CharacterMode)
      .field("kick", &MyThirdPersonCharacter::kick)
      .field("groundPunch", &MyThirdPersonCharacter::groundPunch)
      .field("Camera_", &MyThirdPersonCharacter::Camera_)
      .field("LeftHandIK", &MyThirdPersonCharacter::LeftHandIK)
      .field("RightHandIK", &MyThirdPersonCharacter::RightHandIK)
      .field("ShootLayer", &MyThirdPersonCharacter::ShootLayer)
      .field("Gun", &MyThirdPersonCharacter::Gun)
      .field("m_MovingTurnSpeed", &MyThirdPersonCharacter::m_MovingTurnSpeed)
      .field("m_StationaryTurnSpeed", &MyThirdPersonCharacter::m_StationaryTurnSpeed)
      .field("m_JumpPower", &MyThirdPersonCharacter::m_JumpPower)
      .field("m_GravityMultiplier", &MyThirdPersonCharacter::m_GravityMultiplier)
      .field("m_RunCycleLegOffset", &MyThirdPersonCharacter::m_RunCycleLegOffset)
      .field("m_MoveSpeedMultiplier", &MyThirdPersonCharacter::m_MoveSpeedMultiplier)
      .field("m_AnimSpeedMultiplier", &MyThirdPersonCharacter::m_AnimSpeedMultiplier)
      .field("m_GroundCheckDistance", &MyThirdPersonCharacter::m_GroundCheckDistance)
      .field("GroundLayer", &MyThirdPersonCharacter::GroundLayer)
      .field("HeadLayer", &MyThirdPersonCharacter::HeadLayer)
      .field("m_IsGrounded", &MyThirdPersonCharacter::m_IsGrounded)
      .field("m_OrigGroundCheckDistance", &MyThirdPersonCharacter::m_OrigGroundCheckDistance)
      .field("m_TurnAmount", &MyThirdPersonCharacter::m_TurnAmount)
      .field("m_ForwardAmount", &MyThirdPersonCharacter::m_ForwardAmount)
      .field("m_GroundNormal", &MyThirdPersonCharacter::m_GroundNormal)
      .field("m_CapsuleHeight", &MyThirdPersonCharacter::m_CapsuleHeight)
      .field("m_CapsuleCenter", &MyThirdPersonCharacter::m_CapsuleCenter)
      .field("m_Crouching", &MyThirdPersonCharacter::m_Crouching)
      .field("m_Yaw", &MyThirdPersonCharacter::m_Yaw)
      .field("m_PrevAngleY", &MyThirdPersonCharacter::m_PrevAngleY)
      .field("armed", &MyThirdPersonCharacter::armed)
      .field("fire", &MyThirdPersonCharacter::fire)
      .field("flyingeffect", &MyThirdPersonCharacter::flyingeffect)
      .field("FObj", &MyThirdPersonCharacter::FObj)
      .field("JumpEffect", &MyThirdPersonCharacter::JumpEffect)
      .field("jumped", &MyThirdPersonCharacter::jumped)
      .field("GroundImact", &MyThirdPersonCharacter::GroundImact)
      .field("GImapct", &MyThirdPersonCharacter::GImapct)
      .field("PunchImpactPosition", &MyThirdPersonCharacter::PunchImpactPosition)
      .field("kickCollider", &MyThirdPersonCharacter::kickCollider)
      .field("HandCollider", &MyThirdPersonCharacter::HandCollider)
      .field("dead", &MyThirdPersonCharacter::dead)
      .field("carPick", &MyThirdPersonCharacter::carPick)
      .field("carThrow", &MyThirdPersonCharacter::carThrow)
      .method("die", &MyThirdPersonCharacter::die)
      .method("PickTheCar", &MyThirdPersonCharacter::PickTheCar)
      .method("ThrowTheCar", &MyThirdPersonCharacter::ThrowTheCar);
}

void MyThirdPersonCharacter::start() {
  jumped = false;
  m_Animator = getComponent<Animator>();
  m_Rigidbody = getComponent<RigidBody>();
  m_Capsule = getComponent<CapsuleCollider>();
  // The standing size is saved before any crouch, because ScaleCapsuleForCrouching restores the
  // capsule from these values.
  m_CapsuleHeight = m_Capsule->height();
  m_CapsuleCenter = m_Capsule->center();
  m_Rigidbody->setFreezeRotation(true);
  // Jumping and rising shorten the live probe length, so the full one is kept here for the fall.
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void MyThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
  const float stepTime = time().fixedDeltaTime;
  switch (CharacterMode) {
    case CharaterModes::Combat:
      CheckGroundStatus();
      m_TurnAmount = move.x;
      m_ForwardAmount = move.z;
      if (Camera_) UpdateRotation(stepTime);
      // Measured from the heading at the end of the previous Move, so it includes turns made
      // between steps as well as this one. deltaAngle handles the wrap: 359° to 2° is 3°.
      m_Yaw = deltaAngle(m_PrevAngleY, heading());
      break;
    case CharaterModes::Adventure:
      move = locomotion::toLocal(transform(), move);
      CheckGroundStatus();
      move = locomotion::alongGround(move, m_GroundNormal);
      // Radians, with 0 straight ahead: a move purely to the right gives about 1.57, and one
      // straight back about 3.14 in size.
      m_TurnAmount = std::atan2(move.x, move.z);
      m_ForwardAmount = move.z;
      ApplyExtraTurnRotation(stepTime);
      break;
    default:
      break;
  }
  if (m_IsGrounded) {
    // UpdateAnimator raises jumped when the flying effect starts, so small hops and falls land
    // without this effect. Clearing it limits the effect to one per jump.
    if (jumped) {
      world().instantiate(JumpEffect, transform().position(), Quaternion::identity());
      jumped = false;
    }
    HandleGroundedMovement(crouch, jump);
  } else {
    HandleAirborneMovement();
  }
  ScaleCapsuleForCrouching(crouch);
  UpdateAnimator(move, stepTime);
  // Taken last, after every turn in this step, so the next yaw does not count them twice.
  m_PrevAngleY = heading();
}

float MyThirdPersonCharacter::heading() const {
  return transform().eulerAngles().y;
}

PhysicsWorld& MyThirdPersonCharacter::physics() const {
  return world().system<PhysicsWorld>();
}

void MyThirdPersonCharacter::UpdateRotation(float stepTime) {
  locomotion::followHeading(transform(), Camera_->transform().eulerAngles().y, stepTime);
}

void MyThirdPersonCharacter::ApplyExtraTurnRotation(float stepTime) {
  locomotion::extraTurn(transform(), m_TurnAmount, m_ForwardAmount, m_StationaryTurnSpeed,
                        m_MovingTurnSpeed, stepTime);
}

void MyThirdPersonCharacter::CheckGroundStatus() {
  locomotion::probeGround(transform(), physics(), m_GroundCheckDistance, GroundLayer, *m_Animator,
                          m_IsGrounded, m_GroundNormal);
}

void MyThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  if (!jump || crouch) return;
  // A jump requested in any other state is lost, not queued, because the user control clears its
  // request after each Move.
  if (!m_Animator->isCurrentState("Grounded", 0) && !m_Animator->isCurrentState("Movement", 0))
    return;
  const Vector3 v = m_Rigidbody->velocity();
  m_Rigidbody->setVelocity(Vector3(v.x, m_JumpPower, v.z));
  // Clearing the flag here lets the capsule and animator stages of this same step already treat
  // the robot as airborne.
  m_IsGrounded = false;
  m_Animator->applyRootMotion = false;
  // From its start 0.1 above the position, a ray this long ends level with the position, so the
  // next probe is less likely to find the ground just left and cancel the jump.
  m_GroundCheckDistance = 0.1f;
}

void MyThirdPersonCharacter::HandleAirborneMovement() {
  m_GroundCheckDistance = locomotion::fall(*m_Rigidbody, physics().gravity(), m_GravityMultiplier,
                                           m_OrigGroundCheckDistance);
}

void MyThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (m_IsGrounded && crouch) {
    // Without this return a held crouch would halve the capsule on every step: height 2 would go
    // to 1, then 0.5.
    if (m_Crouching) return;
    m_Capsule->setHeight(m_Capsule->height() / 2);
    m_Capsule->setCenter(m_Capsule->center() / 2);
    m_Crouching = true;
    return;
  }
  const float radius = m_Capsule->radius() * k_Half;
  const Vector3 origin = transform().position() + Vector3::up() * radius;
  // Standing up needs headroom, so a hit keeps the robot crouched even after the command ends. For
  // height 2 and radius 0.5, a sphere of radius 0.25 starts 0.25 up and travels 1.75, its centre
  // ending at 2.
  if (physics().sphereCast(origin, radius, Vector3::up(), m_CapsuleHeight - radius, HeadLayer,
                           TriggerMode::Ignore)) {
    m_Crouching = true;
    return;
  }
  m_Capsule->setHeight(m_CapsuleHeight);
  m_Capsule->setCenter(m_CapsuleCenter);
  m_Crouching = false;
}

void MyThirdPersonCharacter::UpdateAnimator(Vector3 move, float stepTime) {
  Animator& anim = *m_Animator;
  switch (CharacterMode) {
    case CharaterModes::Combat:
      // The 0.1 damping eases the parameter toward the input over several steps, while Yaw below
      // is set outright.
      anim.setFloat("Forward Input", m_ForwardAmount, 0.1f, stepTime);
      anim.setFloat("Horizontal Input", m_TurnAmount, 0.1f, stepTime);
      anim.setInteger("CharacterMode", 1);
      anim.setFloat("Yaw", m_Yaw);
      break;
    case CharaterModes::Adventure:
      anim.setInteger("CharacterMode", 0);
      anim.setFloat("Forward", m_ForwardAmount, 0.1f, stepTime);
      anim.setFloat("Turn", m_TurnAmount, 0.1f, stepTime);
      break;
    default:
      break;
  }
  // The request is cleared as it is passed on, so one PickTheCar call sets the trigger once,
  // however many steps follow.
  if (carPick) {
    carPick = false;
    anim.setTrigger("CarPick");
  }
  if (carThrow) {
    carThrow = false;
    anim.setTrigger("CarThrow");
  }

  const float verticalSpeed = m_Rigidbody->velocity().y;
  anim.setBool("Fire", fire);
  anim.setInteger("Armed", armed);
  anim.setBool("kick", kick);
  // This only opens the kick trigger; kick turning false does not close it. KickImact does that,
  // on a hit or past the kick's window.
  if (kick) kickCollider->setEnabled(true);
  anim.setBool("GroundAttack", groundPunch);
  anim.setBool("Crouch", m_Crouching);
  anim.setBool("OnGround", m_IsGrounded);
  // Once grounded, "Jump" keeps the last vertical speed written in the air.
  if (!m_IsGrounded) anim.setFloat("Jump", verticalSpeed);

  const StateInfo state = anim.getCurrentStateInfo(0);
  // The state stays past 0.31 for many steps, so a live GImapct blocks further spawns during the
  // same punch.
  if (state.isName("KB_GroundAttack") && state.normalizedTime > 0.31f && !GImapct) {
    const Vector3 at = PunchImpactPosition->transform().position() + Vector3::up() * 6.7f;
    GImapct = world().instantiate(GroundImact, at, Quaternion::identity());
    if (GImapct) world().destroy(*GImapct, 2);
    log().info("punched");
  }

  // Skipped in the air, so "JumpLeg" keeps the leg that was leading at take-off.
  if (m_IsGrounded)
    anim.setFloat("JumpLeg", locomotion::leadingLeg(state.normalizedTime, m_RunCycleLegOffset,
                                                    k_Half, m_ForwardAmount));

  if (flyingeffect) {
    // With a jump power of 12 the effect starts above an upward speed of 6 and ends below a
    // downward speed of 9. The FObj checks keep it to one copy at a time.
    if (verticalSpeed > m_JumpPower * 0.5f && !FObj) {
      FObj = world().instantiate(flyingeffect);
      jumped = true;
    }
    if (verticalSpeed < -(m_JumpPower * 0.75f) && FObj) {
      world().destroy(*FObj);
      FObj.reset();
    }
    if (FObj) {
      if (!m_IsGrounded) {
        anim.speed = 1;
        return;
      }
      // Reached when the robot lands before falling fast enough for the check above to end the
      // effect.
      world().destroy(*FObj);
      FObj.reset();
    }
  }

  // The multiplier applies only to grounded movement; idle and airborne animation play at normal
  // speed.
  anim.speed = m_IsGrounded && move.magnitude() > 0 ? m_AnimSpeedMultiplier : 1;
}

// Converts the animation's displacement over the frame into a velocity, so physics still moves the
// body: 0.1 in a 0.02 frame becomes 5. The vertical part stays with the body, which leaves gravity
// and jumps in charge of it.
void MyThirdPersonCharacter::onRootMotion() {
  const float dt = time().deltaTime;
  // A zero frame time would divide by zero below.
  if (!m_IsGrounded || !(dt > 0)) return;
  const Vector3 delta = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  m_Rigidbody->setVelocity(Vector3(delta.x, m_Rigidbody->velocity().y, delta.z));
}

void MyThirdPersonCharacter::onIk(int) {
  Animator& anim = *m_Animator;
  const Camera* cam = Camera::main(world());
  const Vector3 position = transform().position();
  if (cam) {
    anim.setLookAtPosition(position + cam->transform().forward() * 100);
    anim.setLookAtWeight(1);
  }
  if (RightHandIK) {
    anim.setIkPosition(IkGoal::RightHand, RightHandIK->transform().position());
    anim.setIkPositionWeight(IkGoal::RightHand, 1);
  }
  if (Gun && cam) {
    const Transform& view = cam->transform();
    const auto hit = physics().raycast(view.position(), view.forward(), 100, ShootLayer);
    // The gun points at what the camera's centre ray hits within 100, not along the robot's
    // facing. On a miss it takes a point 100 away in the view direction, measured from the robot.
    Gun->transform().lookAt(hit ? hit->point : position + view.forward() * 100);
  }
}

void MyThirdPersonCharacter::die() {
  if (m_Animator) m_Animator->setTrigger("Dead");
  dead = true;
  // The input component calls Move on this one every physics step, so it is removed together with
  // it.
  if (auto* input = getComponent<MyThirdPersonUserControl>()) world().destroy(*input);
  // The next line still calls object() on this component, so it relies on destroy() leaving it
  // usable until this method ends.
  world().destroy(*this);
  robot_parts::disableWeaponsAndControls(object());
  GameDialogs* dialogs = GameDialogs::instance.get();
  // A checkfail already set on the dialogs suppresses the delayed fail; with no dialogs present
  // the fail is still scheduled.
  if (dialogs && dialogs->checkfail) return;
  if (GameManager* manager = GameManager::instance.get()) manager->OnFailAfter(5.0f);
}

// The hand trigger opens at once, while the animation waits for the next Move to pass the flag on.
void MyThirdPersonCharacter::PickTheCar() {
  carPick = true;
  if (HandCollider) HandCollider->setEnabled(true);
}

// Only starts the animation; HandPickUp lets the car go when the throw reaches its release point.
void MyThirdPersonCharacter::ThrowTheCar() {
  carThrow = true;
}

// UpdateAnimator normally ends the flying effect, but it may not run again after disabling, so a
// live copy is removed here.
void MyThirdPersonCharacter::onDisable() {
  if (FObj) {
    world().destroy(*FObj);
    FObj.reset();
  }
}

// Reports references that the step code uses without a null check, such as kickCollider.
// JumpEffect is required only alongside flyingeffect, since only that branch raises jumped.
void MyThirdPersonCharacter::onValidate(LoadContext& ctx, const std::string& path) const {
  robot_parts::requireBody(*this, ctx, path, true);
  if (!kickCollider) ctx.error(path + ".kickCollider", "expected the kick trigger (a BoxCollider)");
  if (!GroundImact) ctx.error(path + ".GroundImact", "expected the ground-punch effect template");
  if (!PunchImpactPosition)
    ctx.error(path + ".PunchImpactPosition", "expected the ground-punch impact position object");
  if (flyingeffect && !JumpEffect)
    ctx.error(path + ".JumpEffect", "expected the landing effect template (flyingeffect is set)");
}

}  // namespace mc

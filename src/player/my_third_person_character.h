/*
 * Declares the robot's movement component, whose inputs are public fields and whose working state
 * is mostly private. Callers set the mode and action flags first and then call Move, which reads
 * them and refreshes the amounts behind the getters. start() must run before Move, since the rigid
 * body, animator and capsule pointers are null until then.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"
#include "player/charater_modes.h"

namespace mc {

class Animator;
class BoxCollider;
class CapsuleCollider;
class LoadContext;
class PhysicsWorld;
class RigidBody;

// The player robot's locomotion: turns the move vector and the crouch and jump commands of each
// physics step into motion of its rigid body and parameters of its animator; holds the action
// flags, spawns the jump and ground-punch effects, aims head, hand and gun, and runs the death.
class MyThirdPersonCharacter : public Component {
  MC_COMPONENT(MyThirdPersonCharacter)
 public:
  CharaterModes CharacterMode = CharaterModes::Adventure;
  bool kick = false;
  bool groundPunch = false;
  Ref<Object> Camera_;
  Ref<Object> LeftHandIK;
  Ref<Object> RightHandIK;
  LayerMask ShootLayer = kAllLayers;
  Ref<Object> Gun;
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float m_JumpPower = 12;
  float m_GravityMultiplier = 2;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;
  // This length changes at run time: a jump sets 0.1, rising sets 0.01, and falling restores the
  // length saved by start().
  float m_GroundCheckDistance = 0.1f;

 private:
  RigidBody* m_Rigidbody = nullptr;
  Animator* m_Animator = nullptr;

 public:
  LayerMask GroundLayer = kAllLayers;
  // With no layers selected, nothing overhead can hold the robot in a crouch.
  LayerMask HeadLayer = 0;
  bool m_IsGrounded = false;

 private:
  float m_OrigGroundCheckDistance = 0;
  static constexpr float k_Half = 0.5f;
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  Vector3 m_GroundNormal;
  float m_CapsuleHeight = 0;
  Vector3 m_CapsuleCenter;
  CapsuleCollider* m_Capsule = nullptr;
  // Also true without a crouch command while something overhead blocks standing up.
  bool m_Crouching = false;
  float m_Yaw = 0;
  float m_PrevAngleY = 0;

 public:
  int armed = 0;
  bool fire = false;
  TemplateRef flyingeffect;
  // The live copy of flyingeffect, empty when none is playing; this component destroys it on a
  // fast fall, on landing or when disabled.
  Ref<Object> FObj;
  TemplateRef JumpEffect;
  bool jumped = false;
  TemplateRef GroundImact;
  Ref<Object> GImapct;
  Ref<Object> PunchImpactPosition;
  Ref<BoxCollider> kickCollider;
  Ref<BoxCollider> HandCollider;
  bool dead = false;
  // This and carThrow are one-shot requests, cleared by UpdateAnimator once it sets the matching
  // trigger.
  bool carPick = false;
  bool carThrow = false;

  void start();
  void onRootMotion();
  void onIk(int layer);
  void onDisable();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Move(Vector3 move, bool crouch, bool jump);
  void die();
  void PickTheCar();
  void ThrowTheCar();

  bool crouching() const { return m_Crouching; }
  float turnAmount() const { return m_TurnAmount; }
  float forwardAmount() const { return m_ForwardAmount; }

 private:
  void UpdateRotation(float stepTime);
  void ApplyExtraTurnRotation(float stepTime);
  void CheckGroundStatus();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void UpdateAnimator(Vector3 move, float stepTime);
  float heading() const;
  PhysicsWorld& physics() const;
};

}  // namespace mc

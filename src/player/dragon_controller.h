/*
 * Holds the state that the dragon's input, its animation and its death share. DragonUserInput
 * writes the button flags every frame and calls Move in the physics step; start has to run before
 * the first Move.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"
#include "player/charater_modes.h"

namespace mc {

class Animator;
class LoadContext;
class PhysicsWorld;
class RigidBody;

// The dragon form's locomotion: walks like the robot, takes off, flies with climb and dive,
// shows its fire inside the breath window of its animation, and runs its death.
class DragonController : public Component {
  MC_COMPONENT(DragonController)
 public:
  CharaterModes mode = CharaterModes::Adventure;

 private:
  // Both pointers are fetched from the same object in start and are null until then. Move uses
  // them unchecked.
  RigidBody* m_Rigidbody = nullptr;
  Animator* m_Animator = nullptr;

 public:
  float m_JumpPower = 12;
  float m_GravityMultiplier = 2;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1;
  float m_AnimSpeedMultiplier = 1;
  // Current probe length: shortened at takeoff, then updated while falling.
  float m_GroundCheckDistance = 0.1f;
  LayerMask GroundLayer = kAllLayers;
  // Set by the ground probe and cleared directly by a takeoff.
  bool m_IsGrounded = false;

 private:
  float m_OrigGroundCheckDistance = 0;

 public:
  float m_MovingTurnSpeed = 360;
  float m_StationaryTurnSpeed = 180;
  float MaxSpeed = 10;

 private:
  float m_TurnAmount = 0;
  float m_ForwardAmount = 0;
  Vector3 m_GroundNormal;
  static constexpr float k_Half = 0.5f;

 public:
  bool fire = false;
  // True in powered flight, when gravity is off; false while walking or falling.
  bool inAir = false;
  Ref<Object> fireFx;
  bool upButton = false;
  bool downBtn = false;
  // Once set, update no longer brings the controls back.
  bool dead = false;
  Ref<Object> Controls;
  Ref<Object> RobotControls;
  float prevYangle = 0;

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Move(Vector3 move, bool jump);
  void Die();
  void ForceFly();

  float forwardAmount() const { return m_ForwardAmount; }

 private:
  void CheckGroundStatus();
  void HandleGroundedMovement(bool jump);
  void HandleAirborneMovement(bool jump);
  void UpdateAnimator(Vector3 move, float stepTime);
  PhysicsWorld& physics() const;
};

}  // namespace mc

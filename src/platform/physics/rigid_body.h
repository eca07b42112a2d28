#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

class btRigidBody;

namespace mc {

class Collider;
class PhysicsWorld;
struct PhysicsBody;

// Moves its object by simulation (dynamic) or by its transform (kinematic). The colliders of
// the object and of its children form the body's shape. Angular quantities are in radians.
class RigidBody : public Component {
  MC_COMPONENT(RigidBody)
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear and angular drag: the velocity decays by e^(-drag · t).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);

  // Constraints along or about the world axes.
  bool freezePositionX() const { return freezePositionX_; }
  bool freezePositionY() const { return freezePositionY_; }
  bool freezePositionZ() const { return freezePositionZ_; }
  bool freezeRotationX() const { return freezeRotationX_; }
  bool freezeRotationY() const { return freezeRotationY_; }
  bool freezeRotationZ() const { return freezeRotationZ_; }
  void setFreezePosition(bool x, bool y, bool z);
  void setFreezeRotation(bool x, bool y, bool z);
  void setFreezeRotation(bool all) { setFreezeRotation(all, all, all); }

  // Sweeps the body's motion each step so that a fast body stops at what it would pass through
  // between two steps (a thrown car and a wall).
  bool continuousCollision() const { return continuousCollision_; }
  void setContinuousCollision(bool on);
  // The fastest the body moves, in m/s; 0 is no limit. It holds in the step that would pass it.
  float maxLinearVelocity() const { return maxLinearVelocity_; }
  void setMaxLinearVelocity(float speed);

  Vector3 velocity() const;
  void setVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 velocity);

  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly to zero at `radius` (0: no falloff),
  // applied at the point of the body nearest the explosion. The push comes from
  // `upwardsModifier` below the explosion, which lifts what it throws.
  void addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves the body at the next step, sweeping kinematic bodies with a velocity.
  void movePosition(Vector3 position);
  void moveRotation(Quaternion rotation);

  void sleep();
  void wakeUp();
  bool isSleeping() const;
  Vector3 worldCenterOfMass() const;

  void awake();
  void onEnable();
  void onDisable();
  void onDestroy();

 private:
  friend class PhysicsWorld;
  // Applies mass, flags, drag, constraints and gravity to the Bullet body; the re-insertion
  // that a change of kind needs waits for the next step.
  void configure();
  void changed();
  void configureContinuousCollision();
  Vector3 inertiaTimes(Vector3 angularAcceleration) const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezePositionX_ = false;
  bool freezePositionY_ = false;
  bool freezePositionZ_ = false;
  bool freezeRotationX_ = false;
  bool freezeRotationY_ = false;
  bool freezeRotationZ_ = false;
  bool continuousCollision_ = false;
  float maxLinearVelocity_ = 0;

  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
  btRigidBody* rb_ = nullptr;
  std::vector<Collider*> attached_;  // registered colliders that move with this body, by id
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  bool dirty_ = false;
  bool sleepRequested_ = false;
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_material.h"

class btCollisionShape;

namespace mc {

class PhysicsWorld;
class RigidBody;
struct PhysicsBody;

// A collision volume of its object. Colliders on an object with a rigid body, or on its
// children, move with that body; others are static and follow their transform.
class Collider : public Component {
  MC_COMPONENT(Collider)
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Offset of the volume in the object's local space.
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  // Friction and bounciness of the surface, combined with the other collider's at each contact.
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& material);

  // World-space box around the volume; zero size at the object's position while disabled.
  Bounds bounds() const;
  // The rigid body this collider moves with; null for static colliders and while disabled.
  RigidBody* attachedRigidbody() const { return attached_; }

  void awake();
  void onEnable();
  void onDisable();
  void onDestroy();

  // World pose of the volume's centre.
  Vector3 worldCenter() const;
  Quaternion worldRotation() const;
  // Engine internals: the shape at a given lossy scale, its half size along its local axes
  // and its volume (for the centre of mass of a body with several colliders).
  virtual std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const = 0;
  virtual Vector3 halfExtents(Vector3 scale) const = 0;
  virtual float volume(Vector3 scale) const = 0;

 protected:
  Collider() = default;
  // Subclasses call this when a size field changes at run time.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class TriggerTracker;
  void changed();

  bool isTrigger_ = false;
  Vector3 center_;
  PhysicsMaterial material_;

  PhysicsWorld* physics_ = nullptr;
  uint64_t id_ = 0;  // registration order: the deterministic order of query results
  bool registered_ = false;
  bool dirty_ = false;
  bool shapeDirty_ = true;
  RigidBody* attached_ = nullptr;
  PhysicsBody* body_ = nullptr;
  int part_ = 0;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace mc

#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Collider;
class PhysicsWorld;
class RigidBody;

// One Bullet collision object: a rigid body with its colliders, or a lone static or trigger
// collider. Owned by the PhysicsWorld; components reach it only through their handle.
// It watches its object's transform and, while the world is not looking at it every step, is
// its rigid body's motion state, which Bullet calls after a step for awake dynamic bodies only:
// so the world learns which bodies need a look.
struct PhysicsBody final : TransformObserver, btMotionState {
  enum class Kind : uint8_t { Static, Trigger, Dynamic, Kinematic };

  explicit PhysicsBody(PhysicsWorld& physics, uint64_t order) : physics(physics), order(order) {}
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  void transformChanged(Transform& t) override;
  // Bullet reads a kinematic body's pose here: the pose already set on it.
  void getWorldTransform(btTransform& pose) const override { pose = object->getWorldTransform(); }
  void setWorldTransform(const btTransform& pose) override;

  PhysicsWorld& physics;
  const uint64_t order;          // creation order, which the pose walks keep
  Transform* watched = nullptr;  // the transform this body observes

  Kind kind = Kind::Static;
  RigidBody* rigidBody = nullptr;      // set for rigid bodies
  Collider* lone = nullptr;            // set for lone colliders
  std::vector<Collider*> parts;        // a rigid body's colliders by child index; null once removed
  std::vector<btTransform> partPoses;  // child poses relative to the centre of mass
  const void* owner = nullptr;         // colliders of one owner never pair up
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for rigid bodies
  std::unique_ptr<btCompoundShape> compound;
  Vector3 com;  // centre of mass in the body object's unscaled frame
  // Transform pose that Bullet last agreed with; a difference means the game moved it.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  int layer = 0;
  bool inWorld = false;
  bool retired = false;
  bool wasActive = false;
  bool pendingWrite = false;    // moved by movePosition/moveRotation: write the pose back
  bool hasChildParts = false;   // colliders on child objects, which may move relative to the body
  bool touched = false;         // its transform, layer or a requested move changed since a look
  bool listed = false;          // in the world's list of bodies to look at around the next step
  bool proxyStale = false;      // kinematic: moved since its broadphase box was last checked
  btVector3 lastMove{0, 0, 0};  // kinematic: how far the last step's sync moved it

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  bool isRigid() const { return kind == Kind::Dynamic || kind == Kind::Kinematic; }
  // The collider behind a child index reported by Bullet (-1 for a plain shape).
  Collider* colliderAt(int index) const {
    if (lone) return lone;
    if (index < 0) index = 0;
    return index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
  }
  static PhysicsBody* of(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
  }
};

}  // namespace mc

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/impact.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/raycast_hit.h"

class btCollisionShape;
class btCollisionObject;
class btSphereShape;

namespace mc {

class Collider;
class RigidBody;
class TriggerTracker;
struct BulletWorld;
struct PhysicsBody;

// The physics layer: bodies, colliders, triggers and queries over one Bullet world.
// Changes made between steps reach Bullet at the start of the next step; queries see the
// world as of the last step, without colliders removed since. Around a step it looks only at
// bodies that are awake, were moved or changed layer: a sleeping scene costs nothing per body.
class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 gravity);
  // Layers that ignore each other never collide, touch triggers or pair up.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersIgnoreEachOther(int layerA, int layerB) const;

  // Colliders and bodies added or changed since the last step join before the step's fixed
  // updates, so their queries see a scene's colliders from its first step.
  void beginStep() override { applyChanges(); }
  // One step of exactly `step` seconds: bodies follow or write back their transforms.
  void simulate(float step) override;
  // Trigger enters and exits found by the last step, then the impacts of listened colliders.
  void deliverContacts() override;

  // After each step `listener` hears, for each collider that `c` touched with an impulse, one
  // impact. It lasts until stopListening or the collider's destruction; while the collider is
  // disabled it has no contacts.
  void listenImpacts(Collider& c, ImpactListener& listener);
  void stopListening(const Collider& c);

  // The nearest hit along a ray; a zero direction hits nothing.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                    TriggerMode triggers = TriggerMode::Ignore) const;
  // Every hit along a ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                     TriggerMode triggers = TriggerMode::Ignore) const;
  // The ray against one enabled collider as it is now, whatever its layer or trigger flag.
  std::optional<RaycastHit> raycast(const Collider& collider, Vector3 origin, Vector3 direction,
                                    float maxDistance = kInfinity) const;
  // The first collider a sphere moving along the ray touches; colliders it overlaps at the
  // start are not hit.
  std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                       TriggerMode triggers = TriggerMode::Ignore) const;
  // Colliders touching or inside the sphere, in registration order.
  std::vector<Collider*> overlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                       TriggerMode triggers = TriggerMode::Ignore) const;
  bool checkSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                   TriggerMode triggers = TriggerMode::Ignore) const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend struct PhysicsBody;

  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool notify);
  void colliderChanged(Collider& c);
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void bodyChanged(RigidBody& rb);
  // Re-resolves which rigid body a collider moves with (the nearest enabled one above it).
  void attach(Collider& c);
  void detach(Collider& c);

  // Step phases (physics_world_sync.cpp).
  void applyChanges();
  void syncCollider(Collider& c);
  void syncBody(RigidBody& rb);
  void buildBodyShape(RigidBody& rb, PhysicsBody& b);
  void dropRetired();
  void rebuildLists();
  void pushPoses();
  void pullPoses();
  bool carried(const PhysicsBody& b) const;
  void collectTriggerContacts();
  void updateChildParts(PhysicsBody& b);
  // The pose a body takes before a step: its object's, or a pending move; true when it changed.
  bool wantedPose(PhysicsBody& b, Vector3& p, Quaternion& r);
  // A lone collider's object (static or trigger) follows its transform when it moved.
  void followTransform(PhysicsBody& b, bool updateAabb);
  // Puts a body's object at the pose of its rigid body's transform.
  void place(PhysicsBody& b, Vector3 p, Quaternion r);
  // Gives a kinematic body that left its broadphase box a new one, fattened by a margin and by a
  // few steps of the last move.
  void fitProxy(PhysicsBody& b);
  bool followLayer(PhysicsBody& b, int layer);
  PhysicsBody& newBody();
  void watch(PhysicsBody& b, Transform& t);
  void retire(PhysicsBody& b);
  // The body's transform, layer or requested move changed: look at it before the next step.
  void touched(PhysicsBody& b);
  // Bullet moved an awake dynamic body in the step.
  void stepped(PhysicsBody& b);
  void listMoving(PhysicsBody& b);
  void sortMoving();
  void addToWorld(PhysicsBody& b);
  void removeFromWorld(PhysicsBody& b);

  // Impacts (physics_world_impacts.cpp).
  struct PendingImpact {
    Impact impact;
    float strongest = 0;  // the largest impulse of one contact point, where the point is taken
  };
  void collectImpacts();
  void deliverImpacts();
  void addImpact(Collider& listened, Collider& other, Vector3 point, Vector3 normal, float impulse);
  ImpactListener* listenerOf(const Collider* c) const;
  // A collider left the world: impacts waiting to be heard that name it are dropped.
  void dropImpacts(const Collider& c);

  // Query helpers (physics_world_queries.cpp).
  RaycastHit makeHit(Collider& c, Vector3 point, Vector3 normal, float distance) const;
  void overlap(Vector3 center, float radius, LayerMask mask, TriggerMode triggers,
               std::vector<Collider*>& out) const;

  World& world_;
  Vector3 gravity_{0, -9.81f, 0};
  std::array<LayerMask, kLayerCount> collides_;
  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::vector<std::pair<const Collider*, ImpactListener*>> impactListeners_;  // by address
  std::vector<PendingImpact> pendingImpacts_;

  uint64_t nextColliderId_ = 1;
  uint64_t nextBodyOrder_ = 0;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // creation order
  std::vector<PhysicsBody*> triggerBodies_, kinematics_, withChildParts_;
  // Dynamic bodies awake after the last step or touched since, in creation order up to
  // movingSorted_ (the rest joined since); static and trigger colliders touched since.
  std::vector<PhysicsBody*> moving_, touchedLone_;
  size_t movingSorted_ = 0;
  std::vector<Collider*> dirtyColliders_;
  std::vector<RigidBody*> dirtyBodies_;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  bool listsDirty_ = false;
  bool filtersDirty_ = false;
  bool gravityDirty_ = false;
  bool hasRetired_ = false;

  // Scratch objects for the overlap query, reused so a query does not allocate them.
  std::unique_ptr<btSphereShape> probeShape_;
  std::unique_ptr<btCollisionObject> probe_;
  mutable std::vector<Collider*> overlapScratch_;
};

}  // namespace mc

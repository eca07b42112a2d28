/*
 * Keeps track of the registered colliders and bodies, which rigid body each collider moves with
 * and which layers may meet, and puts bodies into Bullet or takes them out. Changes to colliders
 * and rigid bodies are queued on dirty lists, and each one's own dirty_ flag keeps it from being
 * queued twice. Removal is gradual too: a retired body and a dropped shape stay allocated here,
 * because Bullet may still point at them.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_rules.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_tracker.h"

namespace mc {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  collides_.fill(kAllLayers);
  bullet_ = std::make_unique<BulletWorld>(collides_);
  bullet_->world.setGravity(toBt(gravity_));
  triggers_ = std::make_unique<TriggerTracker>();
  probeShape_ = std::make_unique<btSphereShape>(1.0f);
  probe_ = std::make_unique<btCollisionObject>();
  probe_->setCollisionShape(probeShape_.get());
  contact_rules::install();
}

// Components are gone by now (the world destroys objects before its systems).
PhysicsWorld::~PhysicsWorld() {
  // Members are destroyed in reverse order, so bodies_ goes before bullet_; without this loop
  // Bullet's world would be left holding pointers to freed objects.
  for (auto& b : bodies_) removeFromWorld(*b);
}

void PhysicsWorld::setGravity(Vector3 gravity) {
  gravity_ = gravity;
  // gravity() returns the new value at once, while Bullet's world keeps the old one until this
  // flag is acted on.
  gravityDirty_ = true;
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
  // Both rows change together, which keeps the table symmetric: ignoring layers 3 and 5 clears bit
  // 5 in row 3 and bit 3 in row 5.
  const LayerMask a = LayerMask{1} << layerA, b = LayerMask{1} << layerB;
  if (ignore) {
    collides_[layerA] &= ~b;
    collides_[layerB] &= ~a;
  } else {
    collides_[layerA] |= b;
    collides_[layerB] |= a;
  }
  filtersDirty_ = true;
}

bool PhysicsWorld::layersIgnoreEachOther(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  // One row is enough to ask, since ignoreLayerCollision always writes both.
  return !(collides_[layerA] & (LayerMask{1} << layerB));
}

void PhysicsWorld::deliverContacts() {
  triggers_->deliver();
  deliverImpacts();
}

void PhysicsWorld::addCollider(Collider& c) {
  c.registered_ = true;
  // The id is given once and kept when the collider is removed and added again, so its place in
  // results ordered by id stays the same.
  if (!c.id_) c.id_ = nextColliderId_++;
  attach(c);
  colliderChanged(c);
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
  c.registered_ = false;
  if (c.dirty_) {
    std::erase(dirtyColliders_, &c);
    c.dirty_ = false;
  }
  if (PhysicsBody* b = c.body_) {
    if (b->lone == &c) {
      b->lone = nullptr;
      retire(*b);
    } else if (c.part_ < static_cast<int>(b->parts.size()) && b->parts[c.part_] == &c) {
      // The slot is emptied, not erased: the other colliders' part_ values are positions in this
      // list and must stay valid.
      b->parts[c.part_] = nullptr;
    }
    c.body_ = nullptr;
  }
  detach(c);
  // Bullet may still point at the shape until the next step rebuilds what used it.
  if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
  // The shape has just been given away, so a collider that is added again must build a new one.
  c.shapeDirty_ = true;
  triggers_->remove(c, notify);
  dropImpacts(c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.dirty_) return;
  c.dirty_ = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::addBody(RigidBody& rb) {
  PhysicsBody& b = newBody();
  b.rigidBody = &rb;
  b.owner = &rb;
  b.kind = rb.isKinematic_ ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr);
  b.object = std::make_unique<btRigidBody>(info);
  b.object->setUserPointer(&b);
  // Must come before bodyChanged, which ignores a rigid body without a body_, and before the
  // attach loop, which only finds rigid bodies that have one.
  rb.body_ = &b;
  watch(b, rb.transform());
  rb.rb_ = b.rigid();
  const Transform& t = rb.transform();
  b.object->setWorldTransform(toBt(t.position(), t.rotation()));
  // Without this the interpolation pose would stay at the identity the object was built with.
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  b.rigid()->setMotionState(&b);  // until it is first listed
  rb.configure();
  bodyChanged(rb);
  if (rb.movePosition_ || rb.moveRotation_) touched(b);  // asked for while disabled
  for (Collider* c : rb.object().getComponentsInChildren<Collider>())
    if (c->registered_) attach(*c);
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  if (rb.dirty_) {
    std::erase(dirtyBodies_, &rb);
    rb.dirty_ = false;
  }
  PhysicsBody* b = rb.body_;
  if (!b) return;
  for (Collider* c : b->parts)
    if (c && c->body_ == b) c->body_ = nullptr;
  b->rigidBody = nullptr;
  retire(*b);
  // Cleared before the colliders are attached again, so that their search upward passes over this
  // rigid body.
  rb.body_ = nullptr;
  rb.rb_ = nullptr;
  rb.movePosition_.reset();
  rb.moveRotation_.reset();
  // The list is taken out first because the loop rewires each collider. The colliderChanged call
  // there is needed as well: when no other body is found, attach sees null equal to null and
  // returns without queuing the collider.
  std::vector<Collider*> attached;
  attached.swap(rb.attached_);
  for (Collider* c : attached) {
    c->attached_ = nullptr;
    attach(*c);
    colliderChanged(*c);
  }
}

void PhysicsWorld::bodyChanged(RigidBody& rb) {
  if (rb.dirty_ || !rb.body_) return;
  rb.dirty_ = true;
  dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::attach(Collider& c) {
  RigidBody* found = nullptr;
  for (const Transform* t = &c.transform(); t && !found; t = t->parent()) {
    RigidBody* rb = t->object().getComponent<RigidBody>();
    // A rigid body without a body_ is skipped, and the search goes on to the parents.
    if (rb && rb->body_) found = rb;
  }
  if (found == c.attached_) return;
  detach(c);
  c.attached_ = found;
  if (found) {
    auto& list = found->attached_;
    // Kept in id order, so the list does not depend on the order in which colliders were attached.
    auto at =
        std::lower_bound(list.begin(), list.end(), &c,
                         [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
    list.insert(at, &c);
    bodyChanged(*found);
  }
  colliderChanged(c);
}

void PhysicsWorld::detach(Collider& c) {
  if (!c.attached_) return;
  std::erase(c.attached_->attached_, &c);
  bodyChanged(*c.attached_);
  c.attached_ = nullptr;
}

PhysicsBody& PhysicsWorld::newBody() {
  // Bodies are held by pointer so that their addresses survive growth of the vector; rigid bodies,
  // colliders and Bullet's user pointers all refer to them.
  bodies_.push_back(std::make_unique<PhysicsBody>(*this, nextBodyOrder_++));
  listsDirty_ = true;
  return *bodies_.back();
}

void PhysicsWorld::watch(PhysicsBody& b, Transform& t) {
  b.watched = &t;
  t.addObserver(b);
}

void PhysicsWorld::retire(PhysicsBody& b) {
  if (b.watched) b.watched->removeObserver(b);
  b.watched = nullptr;
  // The body stays in bodies_ and in Bullet for now; queries and impact collection check this flag
  // to pass over it.
  b.retired = true;
  hasRetired_ = true;
  listsDirty_ = true;
}

void PhysicsWorld::addToWorld(PhysicsBody& b) {
  if (b.inWorld) return;
  // The group is the single bit of the body's layer and the mask is that layer's row of the table,
  // both read at the moment of adding.
  const int group = static_cast<int>(LayerMask{1} << b.layer);
  const int mask = static_cast<int>(collides_[b.layer]);
  using Kind = PhysicsBody::Kind;
  if (b.isRigid()) {
    bullet_->world.addRigidBody(b.rigid(), group, mask);
  } else {
    bullet_->world.addCollisionObject(b.object.get(), group, mask);
  }
  // Statics sleep so that only moving bodies pay for their contacts; triggers and kinematic
  // bodies stay awake so that their contacts are always current.
  if (b.kind == Kind::Static)
    b.object->forceActivationState(ISLAND_SLEEPING);
  else if (b.kind != Kind::Dynamic)
    b.object->forceActivationState(DISABLE_DEACTIVATION);
  else if (b.object->getActivationState() == DISABLE_DEACTIVATION)
    b.object->forceActivationState(ACTIVE_TAG);  // was kinematic: may sleep again
  // Two standard surfaces meet without the contact rules: Bullet multiplies the bodies' values.
  b.object->setFriction(std::sqrt(PhysicsMaterial{}.friction));
  b.object->setRestitution(0);
  const int flags = b.object->getCollisionFlags();
  // Set or cleared on every add, because the object may carry the flag from an earlier one.
  b.object->setCollisionFlags(contact_rules::wanted(b)
                                  ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                  : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  b.inWorld = true;
}

void PhysicsWorld::removeFromWorld(PhysicsBody& b) {
  if (!b.inWorld) return;
  if (b.isRigid())
    bullet_->world.removeRigidBody(b.rigid());
  else
    bullet_->world.removeCollisionObject(b.object.get());
  b.inWorld = false;
}

}  // namespace mc

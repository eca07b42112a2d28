#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_rules.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_tracker.h"

namespace mc {

namespace {

// Contact points at or inside this distance count as touching for triggers.
constexpr float kTouchDistance = 0.0f;
// Child colliders that moved less than this relative to their body keep their compound pose.
constexpr float kChildPoseTolerance = 1e-5f;
// A kinematic body's broadphase box reaches this far past its bounds, and ahead of it by this
// many steps of its last move: one that walks refreshes it every few steps, not at each.
constexpr float kProxyMargin = 0.2f;
constexpr float kProxyLookAhead = 4;
constexpr float kMaxLookAhead = 0.5f;

// Layers outside 0..31 from data count as layer 0.
int layerOf(const Object& o) {
  return o.layer() >= 0 && o.layer() < kLayerCount ? o.layer() : 0;
}

bool samePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() <= kChildPoseTolerance * kChildPoseTolerance &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) <= kChildPoseTolerance;
}

bool before(const PhysicsBody* a, const PhysicsBody* b) {
  return a->order < b->order;
}

// Drops the bodies `drop` picks from a list, keeping the order of the rest and how long its
// sorted front is.
template <class Drop>
void dropFrom(std::vector<PhysicsBody*>& list, size_t& sorted, Drop drop) {
  size_t kept = 0, sortedKept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    PhysicsBody* b = list[i];
    if (drop(*b)) {
      b->listed = false;
      continue;
    }
    list[kept++] = b;
    if (i < sorted) sortedKept = kept;
  }
  list.resize(kept);
  sorted = sortedKept;
}

}  // namespace

void PhysicsBody::transformChanged(Transform&) {
  physics.touched(*this);
}

void PhysicsBody::setWorldTransform(const btTransform&) {
  physics.stepped(*this);
}

void PhysicsWorld::simulate(float step) {
  applyChanges();
  pushPoses();
  if (step > 0) {
    contact_rules::Stepping stepping(bullet_->world);
    bullet_->world.stepSimulation(step, 0, step);
  }
  pullPoses();
  collectTriggerContacts();
}

void PhysicsWorld::applyChanges() {
  if (gravityDirty_) {
    bullet_->world.setGravity(toBt(gravity_));
    for (auto& b : bodies_)
      if (b->rigidBody) b->rigidBody->configure();
    gravityDirty_ = false;
  }
  // Colliders first: they build the shapes that the bodies below are made of.
  for (Collider* c : dirtyColliders_) {
    c->dirty_ = false;
    syncCollider(*c);
  }
  dirtyColliders_.clear();
  for (RigidBody* rb : dirtyBodies_) {
    rb->dirty_ = false;
    syncBody(*rb);
  }
  dirtyBodies_.clear();
  if (hasRetired_) dropRetired();
  retiredShapes_.clear();
  if (filtersDirty_) {
    for (auto& b : bodies_) {
      if (!b->inWorld) continue;
      removeFromWorld(*b);
      addToWorld(*b);
    }
    filtersDirty_ = false;
  }
  if (listsDirty_) rebuildLists();
}

void PhysicsWorld::syncCollider(Collider& c) {
  if (!c.registered_) return;
  if (c.shapeDirty_ || !c.shape_) {
    if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
    c.shape_ = c.makeShape(c.transform().lossyScale());
    c.shapeDirty_ = false;
  }
  PhysicsBody* b = c.body_;
  if (b && b->lone != &c) {
    // It was part of a rigid body's shape: that body is rebuilt with or without it.
    if (c.attached_) bodyChanged(*c.attached_);
    if (c.attached_ && !c.isTrigger_) return;
    b->parts[c.part_] = nullptr;
    c.body_ = b = nullptr;
  }
  if (c.attached_ && !c.isTrigger_) {
    if (b) retire(*b);
    c.body_ = nullptr;
    bodyChanged(*c.attached_);
    return;
  }
  if (!b) {
    b = &newBody();
    b->lone = &c;
    b->object = std::make_unique<btCollisionObject>();
    b->object->setUserPointer(b);
    watch(*b, c.transform());
    c.body_ = b;
    c.part_ = 0;
  } else {
    removeFromWorld(*b);
  }
  b->kind = c.isTrigger_ ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static;
  b->owner = c.attached_ ? static_cast<const void*>(c.attached_) : &c.object();
  b->object->setCollisionFlags(c.isTrigger_ ? btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE
                                            : btCollisionObject::CF_STATIC_OBJECT);
  b->object->setCollisionShape(c.shape_.get());
  const Transform& t = c.transform();
  b->object->setWorldTransform(toBt(c.worldCenter(), c.worldRotation()));
  b->syncedPosition = t.position();
  b->syncedRotation = t.rotation();
  b->layer = layerOf(c.object());
  addToWorld(*b);
  listsDirty_ = true;
}

void PhysicsWorld::syncBody(RigidBody& rb) {
  PhysicsBody& b = *rb.body_;
  removeFromWorld(b);
  for (Collider* c : b.parts)
    if (c && c->body_ == &b) c->body_ = nullptr;
  b.parts.clear();
  for (Collider* c : rb.attached_)
    if (!c->isTrigger_ && c->registered_ && c->shape_) b.parts.push_back(c);
  for (size_t i = 0; i < b.parts.size(); ++i) {
    b.parts[i]->body_ = &b;
    b.parts[i]->part_ = static_cast<int>(i);
  }
  buildBodyShape(rb, b);
  b.kind = rb.isKinematic_ ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
  b.layer = layerOf(rb.object());
  const Transform& t = rb.transform();
  const Vector3 p = t.position();
  const Quaternion r = t.rotation();
  b.object->setWorldTransform(toBt(p + r * b.com, r));
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  b.syncedPosition = p;
  b.syncedRotation = r;
  rb.configure();
  addToWorld(b);
  if (rb.sleepRequested_) {
    b.object->setActivationState(ISLAND_SLEEPING);
    rb.sleepRequested_ = false;
  } else if (b.kind == PhysicsBody::Kind::Dynamic) {
    b.object->activate(true);
  }
  listsDirty_ = true;
}

void PhysicsWorld::buildBodyShape(RigidBody& rb, PhysicsBody& b) {
  const Transform& t = rb.transform();
  const Vector3 p = t.position();
  const Quaternion toLocal = inverse(t.rotation());
  b.partPoses.clear();
  b.hasChildParts = false;
  // One collider on the body's own object: its plain shape, centred on the centre of mass.
  if (b.parts.size() == 1 && &b.parts[0]->object() == &rb.object()) {
    b.com = toLocal * (b.parts[0]->worldCenter() - p);
    b.object->setCollisionShape(b.parts[0]->shape_.get());
    b.compound.reset();
    return;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
  Vector3 sum;
  float total = 0;
  for (Collider* c : b.parts) {
    const float w = std::max(c->volume(c->transform().lossyScale()), 1e-9f);
    sum += (toLocal * (c->worldCenter() - p)) * w;
    total += w;
  }
  b.com = total > 0 ? sum / total : Vector3::zero();
  for (Collider* c : b.parts) {
    const btTransform pose =
        toBt(toLocal * (c->worldCenter() - p) - b.com, toLocal * c->worldRotation());
    compound->addChildShape(pose, c->shape_.get());
    b.partPoses.push_back(pose);
    if (&c->object() != &rb.object()) b.hasChildParts = true;
  }
  b.object->setCollisionShape(compound.get());
  b.compound = std::move(compound);
}

void PhysicsWorld::dropRetired() {
  for (auto& b : bodies_)
    if (b->retired) removeFromWorld(*b);
  auto retired = [](const PhysicsBody& b) { return b.retired; };
  dropFrom(moving_, movingSorted_, retired);
  size_t unsorted = 0;
  dropFrom(touchedLone_, unsorted, retired);
  std::erase_if(bodies_, [](const std::unique_ptr<PhysicsBody>& b) { return b->retired; });
  hasRetired_ = false;
  listsDirty_ = true;
}

// Static and dynamic bodies are not listed here: they are looked at when touched or awake.
void PhysicsWorld::rebuildLists() {
  for (auto* list : {&triggerBodies_, &kinematics_, &withChildParts_}) list->clear();
  for (auto& b : bodies_) {
    if (b->retired || !b->inWorld) continue;
    if (b->kind == PhysicsBody::Kind::Trigger) triggerBodies_.push_back(b.get());
    if (b->kind == PhysicsBody::Kind::Kinematic) kinematics_.push_back(b.get());
    if (b->hasChildParts) withChildParts_.push_back(b.get());
  }
  listsDirty_ = false;
}

void PhysicsWorld::touched(PhysicsBody& b) {
  b.touched = true;
  if (b.listed || b.retired) return;
  if (b.kind == PhysicsBody::Kind::Dynamic) {
    listMoving(b);
  } else if (b.lone) {
    b.listed = true;
    touchedLone_.push_back(&b);
  }
}

void PhysicsWorld::stepped(PhysicsBody& b) {
  if (!b.listed && !b.retired) listMoving(b);
}

// A listed body is looked at anyway: it leaves Bullet's motion-state calls, which then cost
// nothing for awake bodies, until it drops off the list again.
void PhysicsWorld::listMoving(PhysicsBody& b) {
  b.listed = true;
  b.wasActive = false;
  b.rigid()->setMotionState(nullptr);
  moving_.push_back(&b);
}

// Bodies joined the list out of order: put them back into creation order, so a parent body
// writes its pose back before the bodies it carries, as it would with all bodies walked.
void PhysicsWorld::sortMoving() {
  if (movingSorted_ == moving_.size()) return;
  const auto joined = moving_.begin() + static_cast<std::ptrdiff_t>(movingSorted_);
  std::sort(joined, moving_.end(), before);
  std::inplace_merge(moving_.begin(), joined, moving_.end(), before);
  movingSorted_ = moving_.size();
}

bool PhysicsWorld::followLayer(PhysicsBody& b, int layer) {
  if (layer == b.layer) return false;
  removeFromWorld(b);
  b.layer = layer;
  addToWorld(b);
  return true;
}

void PhysicsWorld::pushPoses() {
  for (PhysicsBody* b : touchedLone_) {
    b->listed = b->touched = false;
    if (b->lone && b->inWorld) followTransform(*b, b->kind == PhysicsBody::Kind::Static);
  }
  touchedLone_.clear();
  for (PhysicsBody* b : kinematics_) {
    Vector3 p;
    Quaternion r;
    // Bullet derives the kinematic velocity from the previous and the new pose.
    const btVector3 was = b->object->getWorldTransform().getOrigin();
    const bool moved = wantedPose(*b, p, r);
    if (moved) place(*b, p, r);
    // A body put back into the world has a fresh box.
    if (!followLayer(*b, layerOf(b->watched->object())) && (moved || b->hasChildParts))
      b->proxyStale = true;
    b->lastMove = b->object->getWorldTransform().getOrigin() - was;
  }
  sortMoving();
  for (PhysicsBody* b : moving_) {
    if (b->kind != PhysicsBody::Kind::Dynamic || !b->inWorld) continue;
    // Untouched, its transform and layer are as the last sync left them.
    if (b->touched) {
      b->touched = false;
      Vector3 p;
      Quaternion r;
      // The game moved the object: the body jumps there and keeps its velocity.
      if (wantedPose(*b, p, r)) {
        place(*b, p, r);
        b->object->setInterpolationWorldTransform(b->object->getWorldTransform());
        b->object->activate();
      }
      followLayer(*b, layerOf(b->watched->object()));
    }
    b->wasActive = b->object->isActive();
  }
  for (PhysicsBody* b : withChildParts_) updateChildParts(*b);
  for (PhysicsBody* b : kinematics_)
    if (std::exchange(b->proxyStale, false)) fitProxy(*b);
}

// The pairs the broadphase finds for the fattened box include every pair of the body's bounds;
// contacts and triggers come from the narrow phase, which sees the body where it is.
void PhysicsWorld::fitProxy(PhysicsBody& b) {
  btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
  if (!proxy) return;
  btVector3 lo, hi;
  b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), lo, hi);
  // The contact margin Bullet adds to every box it refreshes.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  const btVector3& at = proxy->m_aabbMin;
  const btVector3& to = proxy->m_aabbMax;
  if (lo.x() >= at.x() && lo.y() >= at.y() && lo.z() >= at.z() && hi.x() <= to.x() &&
      hi.y() <= to.y() && hi.z() <= to.z())
    return;
  const btVector3 margin(kProxyMargin, kProxyMargin, kProxyMargin);
  lo -= margin;
  hi += margin;
  for (int i = 0; i < 3; ++i) {
    // A jump is no walk: the box looks no further ahead than a fast one.
    const btScalar ahead =
        std::clamp(b.lastMove[i] * kProxyLookAhead, -kMaxLookAhead, kMaxLookAhead);
    if (ahead < 0)
      lo[i] += ahead;
    else
      hi[i] += ahead;
  }
  bullet_->broadphase.setAabb(proxy, lo, hi, &bullet_->dispatcher);
}

void PhysicsWorld::followTransform(PhysicsBody& b, bool updateAabb) {
  Collider& c = *b.lone;
  const Transform& t = c.transform();
  const Vector3 p = t.position();
  const Quaternion r = t.rotation();
  if (p != b.syncedPosition || r != b.syncedRotation) {
    b.object->setWorldTransform(toBt(c.worldCenter(), r));
    if (updateAabb) bullet_->world.updateSingleAabb(b.object.get());
    b.syncedPosition = p;
    b.syncedRotation = r;
  }
  followLayer(b, layerOf(c.object()));
}

void PhysicsWorld::place(PhysicsBody& b, Vector3 p, Quaternion r) {
  b.object->setWorldTransform(toBt(p + r * b.com, r));
  b.syncedPosition = p;
  b.syncedRotation = r;
}

bool PhysicsWorld::wantedPose(PhysicsBody& b, Vector3& p, Quaternion& r) {
  RigidBody& rb = *b.rigidBody;
  // Most bodies are roots: their local pose is their pose, read without the parent walk.
  const Transform& t = *b.watched;
  const bool root = !t.parent();
  p = root ? t.localPosition() : t.position();
  r = root ? t.localRotation() : t.rotation();
  bool moved = p != b.syncedPosition || r != b.syncedRotation;
  if (rb.movePosition_ || rb.moveRotation_) {
    p = rb.movePosition_.value_or(p);
    r = rb.moveRotation_.value_or(r);
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    b.pendingWrite = moved = true;
  }
  return moved;
}

void PhysicsWorld::updateChildParts(PhysicsBody& b) {
  const Transform& t = b.rigidBody->transform();
  const Vector3 p = t.position();
  const Quaternion toLocal = inverse(t.rotation());
  bool changed = false;
  for (size_t i = 0; i < b.parts.size(); ++i) {
    Collider* c = b.parts[i];
    if (!c || &c->object() == &b.rigidBody->object()) continue;
    const btTransform pose =
        toBt(toLocal * (c->worldCenter() - p) - b.com, toLocal * c->worldRotation());
    if (samePose(pose, b.partPoses[i])) continue;
    b.partPoses[i] = pose;
    b.compound->updateChildTransform(static_cast<int>(i), pose, false);
    changed = true;
  }
  if (changed) {
    b.compound->recalculateLocalAabb();
    if (b.kind == PhysicsBody::Kind::Dynamic) b.object->activate();
  }
}

// A body under a parent whose write-back just moved it follows the parent: its transform is
// left as the hierarchy put it, and the next step moves the Bullet body there.
bool PhysicsWorld::carried(const PhysicsBody& b) const {
  const Transform& t = *b.watched;
  return t.parent() && (t.position() != b.syncedPosition || t.rotation() != b.syncedRotation);
}

void PhysicsWorld::pullPoses() {
  auto writeBack = [](PhysicsBody& b) {
    const btTransform& w = b.object->getWorldTransform();
    const Quaternion r = fromBt(w.getRotation());
    const Vector3 p = fromBt(w.getOrigin()) - r * b.com;
    Transform& t = *b.watched;
    t.setPositionAndRotation(p, r);
    // A root holds exactly what it was given; under a parent the pose is read back as stored.
    const bool root = !t.parent();
    b.syncedPosition = root ? p : t.position();
    b.syncedRotation = root ? r : t.rotation();
    b.pendingWrite = false;
    b.touched = false;  // by this write; what it carries stays touched
  };
  // Bullet listed the bodies it moved; a write-back may list a body it carries, hence by index.
  sortMoving();
  for (size_t i = 0; i < moving_.size(); ++i) {
    PhysicsBody& b = *moving_[i];
    if (b.kind != PhysicsBody::Kind::Dynamic || !b.inWorld) continue;
    // A requested move is written back even under a parent that moved it.
    if (b.pendingWrite || ((b.wasActive || b.object->isActive()) && !carried(b))) writeBack(b);
  }
  for (PhysicsBody* b : kinematics_)
    if (b->pendingWrite) writeBack(*b);
  // Asleep and untouched: off the list until a contact, a wake-up call or a move brings it back.
  dropFrom(moving_, movingSorted_, [](PhysicsBody& b) {
    const bool drop = b.kind != PhysicsBody::Kind::Dynamic || (!b.touched && !b.object->isActive());
    if (drop) b.rigid()->setMotionState(&b);
    return drop;
  });
}

void PhysicsWorld::collectTriggerContacts() {
  if (triggerBodies_.empty() && triggers_->empty()) return;
  triggers_->beginStep();
  btCollisionDispatcher& d = bullet_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const PhysicsBody* a = PhysicsBody::of(m->getBody0());
    const PhysicsBody* b = PhysicsBody::of(m->getBody1());
    if (!a || !b || a->retired || b->retired) continue;
    if (a->kind != PhysicsBody::Kind::Trigger && b->kind != PhysicsBody::Kind::Trigger) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* ca = a->colliderAt(pt.m_index0);
      Collider* cb = b->colliderAt(pt.m_index1);
      if (ca && cb && ca != cb) triggers_->addContact(*ca, *cb);
    }
    // Bullet keeps a point found on the way in while the pair stays in the broadphase, its
    // depth growing as the body moves on through and out; a trigger needs only this step's.
    m->clearManifold();
  }
  triggers_->finishStep();
}

}  // namespace mc

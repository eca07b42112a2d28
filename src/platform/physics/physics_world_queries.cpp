/*
 * Answers ray, sphere sweep and overlap queries. Each world query gives Bullet or exactRayTest a
 * callback that first turns away whole bodies by trigger mode, layer and retirement, then filters
 * single hits by collider, since one body can carry colliders on different layers. Hits come back
 * as fractions of the cast length and are scaled to distances when the result is made. The ray
 * against a single collider skips the world and tests that collider's shape directly.
 */
#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace mc {

namespace {

// Longer rays lose precision and an unbounded one has no end point.
constexpr float kMaxRayLength = 100000.0f;
// Overlap contacts this far apart still count as touching.
constexpr float kOverlapSlop = 1e-4f;
// Radii below this, including zero and negative ones, are raised to it by both the sweep and the
// overlap.
constexpr float kMinCastRadius = 1e-4f;

bool inMask(const Collider& c, LayerMask mask) {
  // A layer outside 0..31 counts as layer 0, which also avoids a shift by an invalid amount.
  const int layer = c.object().layer();
  return layer >= 0 && layer < kLayerCount ? (mask >> layer) & 1 : mask & 1;
}

// Whether any collider of a body is on the mask.
bool anyInMask(const PhysicsBody& b, LayerMask mask) {
  // A body has either one lone collider or a list of parts, whose slots may be null after a
  // collider was removed.
  if (b.lone) return inMask(*b.lone, mask);
  return std::any_of(b.parts.begin(), b.parts.end(),
                     [mask](const Collider* c) { return c && inMask(*c, mask); });
}

// A body with no collider on the mask is left out before Bullet's narrow phase tests it (a sweep
// over the city would otherwise test every ground tile it passes, and every part of a body it
// starts inside); the hits on a body with some are filtered by collider.
bool visible(const btBroadphaseProxy* proxy, TriggerMode triggers, LayerMask mask) {
  const PhysicsBody* b =
      PhysicsBody::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return b && !b->retired &&
         (triggers == TriggerMode::Include || b->kind != PhysicsBody::Kind::Trigger) &&
         anyInMask(*b, mask);
}

// Finds the collider behind a hit. A hit without shape info has no part index, so the body is
// asked with -1.
Collider* colliderOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
  const PhysicsBody* b = PhysicsBody::of(o);
  return b ? b->colliderAt(info ? info->m_triangleIndex : -1) : nullptr;
}

// A ray's direction, unit length, and its length; false when there is nothing to cast.
bool rayOf(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
  const float m = direction.magnitude();
  // Written as negated comparisons so that NaN is rejected along with zero and negative values.
  if (!(m > 1e-12f) || !(maxDistance > 0)) return false;
  unit = direction / m;
  // The default infinite distance becomes 100000 here, so the end point is finite and fractions
  // can be turned back into distances.
  length = std::min(maxDistance, kMaxRayLength);
  return true;
}

// One ray hit, with the normal in world space and the fraction running from 0 at the origin to 1
// at the ray's end.
struct RayHit {
  Collider* collider;
  btVector3 normal;
  float fraction;
};

// Collects the nearest hit, or every hit, on colliders within the mask.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(LayerMask m, TriggerMode t, std::vector<RayHit>* all)
      : mask(m), triggers(t), hits(all) {}

  // Replaces Bullet's own group and mask test, so a query is not bound by which layers collide
  // with each other.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return visible(proxy, triggers, mask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = colliderOf(r.m_collisionObject, r.m_localShapeInfo);
    // The body passed because some collider of it is on the mask, but this one may not be.
    // Returning the unchanged fraction lets the ray go on to what lies behind.
    if (!c || !inMask(*c, mask)) return m_closestHitFraction;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // When every hit is wanted, the closest fraction is left alone; lowering it would cut off the
    // hits farther along.
    if (hits) {
      hits->push_back({c, n, r.m_hitFraction});
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {c, n, r.m_hitFraction};
    return r.m_hitFraction;
  }

  LayerMask mask;
  TriggerMode triggers;
  std::vector<RayHit>* hits;
  // A null collider means that nothing was hit.
  RayHit best{nullptr, {}, 1};
};

// The nearest hit of a ray against one shape.
struct SingleRayCallback : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Shapes may report several hits in no set order, so only a nearer one replaces the last.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  btVector3 normal;
};

// Keeps the nearest collider on the mask that a moving sphere meets. A rejected hit leaves the
// closest fraction as it was, so it cannot hide a valid one farther on.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(LayerMask m, TriggerMode t) : mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return visible(proxy, triggers, mask);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // A collider that the sphere already overlaps where it starts is not hit.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    Collider* c = colliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || !inMask(*c, mask) || r.m_hitFraction >= m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;  // Bullet reports the sweep's hit point in world space
    return r.m_hitFraction;
  }

  LayerMask mask;
  TriggerMode triggers;
  Collider* collider = nullptr;
  btVector3 normal, point;
};

// Collects the colliders that touch the probe object. One collider can be added several times,
// once per contact point, so the caller has to remove duplicates.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* s, LayerMask m, TriggerMode t, std::vector<Collider*>& o)
      : self(s), mask(m), triggers(t), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return visible(proxy, triggers, mask);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The distance is negative when the shapes overlap, so this drops only contacts with a gap
    // wider than the slop.
    if (cp.getDistance() > kOverlapSlop) return 0;
    // Bullet may report the probe as either side of the contact; the other object and its part
    // index must be taken from the same side.
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other =
        selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const PhysicsBody* b = PhysicsBody::of(other);
    Collider* c = b ? b->colliderAt(selfFirst ? index1 : index0) : nullptr;
    if (c && inMask(*c, mask)) out.push_back(c);
    return 0;
  }

  const btCollisionObject* self;
  LayerMask mask;
  TriggerMode triggers;
  std::vector<Collider*>& out;
};

}  // namespace

RaycastHit PhysicsWorld::makeHit(Collider& c, Vector3 point, Vector3 normal, float distance) const {
  // The rigid body is the one the collider is attached to at the time of the query.
  return {point, normal.normalized(), distance, &c, c.attachedRigidbody(), &c.transform()};
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerMode triggers) const {
  Vector3 d;
  float length;
  if (!rayOf(direction, maxDistance, d, length)) return std::nullopt;
  RayCallback cb(mask, triggers, nullptr);
  exactRayTest(bullet_->broadphase, toBt(origin), toBt(origin + d * length), cb);
  if (!cb.best.collider) return std::nullopt;
  // With a length of 40, a fraction of 0.25 is a hit 10 units from the origin.
  const float distance = cb.best.fraction * length;
  return makeHit(*cb.best.collider, origin + d * distance, fromBt(cb.best.normal), distance);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, LayerMask mask,
                                                 TriggerMode triggers) const {
  std::vector<RaycastHit> out;
  Vector3 d;
  float length;
  if (!rayOf(direction, maxDistance, d, length)) return out;
  // Hits are gathered raw and sorted before results are made, because the callback receives them
  // in the order the bodies are visited.
  std::vector<RayHit> hits;
  RayCallback cb(mask, triggers, &hits);
  exactRayTest(bullet_->broadphase, toBt(origin), toBt(origin + d * length), cb);
  // Nearest first; equal distances in registration order, so the result is reproducible.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id_ < b.collider->id_;
  });
  for (const RayHit& h : hits) {
    const float distance = h.fraction * length;
    out.push_back(makeHit(*h.collider, origin + d * distance, fromBt(h.normal), distance));
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Collider& collider, Vector3 origin,
                                                Vector3 direction, float maxDistance) const {
  Vector3 d;
  float length;
  if (!collider.isActiveAndEnabled() || !rayOf(direction, maxDistance, d, length))
    return std::nullopt;
  // The collider as it is now, even when the next step has yet to rebuild its shape.
  std::unique_ptr<btCollisionShape> fresh;
  const btCollisionShape* shape = collider.shape_.get();
  // A temporary shape is built at the current scale and owned by `fresh` until the function
  // returns; the collider's own shape and dirty flag are left for the next step.
  if (!shape || collider.shapeDirty_) {
    fresh = collider.makeShape(collider.transform().lossyScale());
    shape = fresh.get();
  }
  const btTransform pose = toBt(collider.worldCenter(), collider.worldRotation());
  SingleRayCallback cb;
  // The shape and pose are passed separately, so the probe only fills the place of a collision
  // object, and the collider need not be in Bullet's world yet.
  exactRayTest(toBt(origin), toBt(origin + d * length), *probe_, *shape, pose, cb);
  if (!cb.hasHit()) return std::nullopt;
  const float distance = cb.m_closestHitFraction * length;
  return makeHit(const_cast<Collider&>(collider), origin + d * distance, fromBt(cb.normal),
                 distance);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   TriggerMode triggers) const {
  Vector3 d;
  float length;
  if (!rayOf(direction, maxDistance, d, length)) return std::nullopt;
  btSphereShape sphere(std::max(radius, kMinCastRadius));
  SweepCallback cb(mask, triggers);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + d * length));
  bullet_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return std::nullopt;
  // The distance is how far the sphere's centre travelled, not how far the touched point is from
  // the origin: a sphere of radius 1 sent at a wall 10 units away reports 9.
  return makeHit(*cb.collider, fromBt(cb.point), fromBt(cb.normal),
                 cb.m_closestHitFraction * length);
}

// Fills `out` with each touching collider once, in id order, discarding what it held. It moves and
// resizes the shared probe even though it is const, so two overlap queries must not run at the
// same time.
void PhysicsWorld::overlap(Vector3 center, float radius, LayerMask mask, TriggerMode triggers,
                           std::vector<Collider*>& out) const {
  out.clear();
  probeShape_->setUnscaledRadius(std::max(radius, kMinCastRadius));
  probe_->setCollisionShape(probeShape_.get());
  probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb(probe_.get(), mask, triggers, out);
  bullet_->world.contactTest(probe_.get(), cb);
  // Sorting by id puts repeats of a collider side by side, which std::unique needs, and also gives
  // the registration order promised to callers.
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   TriggerMode triggers) const {
  std::vector<Collider*> out;
  overlap(center, radius, mask, triggers, out);
  return out;
}

bool PhysicsWorld::checkSphere(Vector3 center, float radius, LayerMask mask,
                               TriggerMode triggers) const {
  // Uses the member list so that repeated checks reuse its memory; the contents are valid only
  // until the next check.
  overlap(center, radius, mask, triggers, overlapScratch_);
  return !overlapScratch_.empty();
}

}  // namespace mc

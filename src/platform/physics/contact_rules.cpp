#include "platform/physics/contact_rules.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"

namespace mc::contact_rules {

namespace {

// A contact point this close to a box face counts as lying on it (Bullet rounds box edges by
// the shape's margin).
constexpr float kOnFace = 0.05f;
// A normal tilted less than this off a face's is that face's.
constexpr float kTilt = 1e-4f;
// How far beyond a face the neighbour test looks.
constexpr float kProbe = 0.02f;

thread_local btCollisionWorld* tStepping = nullptr;

bool isStaticBox(const PhysicsBody& b) {
  return b.lone && b.kind == PhysicsBody::Kind::Static &&
         b.object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Whether a static collider other than `self` holds the point.
bool covered(const btVector3& point, const btCollisionObject* self) {
  struct Finder : btBroadphaseAabbCallback {
    btVector3 point;
    const btCollisionObject* self;
    bool found = false;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const PhysicsBody* b = o ? PhysicsBody::of(o) : nullptr;
      if (found || o == self || !b || b->kind != PhysicsBody::Kind::Static) return true;
      const btCollisionShape* shape = o->getCollisionShape();
      if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 local = o->getWorldTransform().invXform(point);
        const btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        found = std::fabs(local.x()) <= he.x() && std::fabs(local.y()) <= he.y() &&
                std::fabs(local.z()) <= he.z();
      } else {
        btVector3 lo, hi;
        shape->getAabb(o->getWorldTransform(), lo, hi);
        found = point.x() >= lo.x() && point.y() >= lo.y() && point.z() >= lo.z() &&
                point.x() <= hi.x() && point.y() <= hi.y() && point.z() <= hi.z();
      }
      return true;
    }
  } finder;
  finder.point = point;
  finder.self = self;
  const btVector3 e(1e-4f, 1e-4f, 1e-4f);
  tStepping->getBroadphase()->aabbTest(point - e, point + e, finder);
  return finder.found;
}

// The box's outward contact normal with the parts that point into a covered neighbour
// removed; false when nothing changes (a face contact, an open edge, or an inner corner).
bool smoothedNormal(const btCollisionObject& box, const btVector3& pointOnBox,
                    const btVector3& outward, btVector3& smoothed) {
  const btTransform& t = box.getWorldTransform();
  const btVector3 n = t.getBasis().transpose() * outward;
  // The face the contact mostly pushes from is kept; a plain face contact needs nothing more.
  const int dominant = n.closestAxis();
  bool tilted = false;
  for (int i = 0; i < 3; ++i) tilted |= i != dominant && std::fabs(n[i]) >= kTilt;
  if (!tilted) return false;
  const btVector3 he =
      static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
  const btVector3 p = t.invXform(pointOnBox);
  bool onFace[3];
  for (int i = 0; i < 3; ++i) onFace[i] = std::fabs(p[i]) >= he[i] - kOnFace;
  btVector3 kept = n;
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    if (i == dominant || std::fabs(n[i]) < kTilt || !onFace[i] || (n[i] > 0) != (p[i] > 0))
      continue;
    // Just beyond face i, and just inside the other faces the point lies on.
    btVector3 probe = p;
    probe[i] = std::copysign(he[i] + kProbe, p[i]);
    for (int j = 0; j < 3; ++j)
      if (j != i && onFace[j]) probe[j] = std::copysign(he[j] - kProbe, p[j]);
    if (!covered(t(probe), &box)) continue;
    kept[i] = 0;
    changed = true;
  }
  if (!changed || kept.length2() < 1e-6f) return false;
  smoothed = t.getBasis() * kept.normalized();
  return true;
}

void smoothEdge(btManifoldPoint& cp, const btCollisionObject& box, bool boxIsB,
                const btCollisionObject& boxOwner) {
  const btVector3 outward = boxIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  const btVector3& point = boxIsB ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  btVector3 n;
  if (!smoothedNormal(box, point, outward, n)) return;
  // Keep the depth and the other body's point; move the box's point along the new normal.
  if (boxIsB) {
    cp.m_normalWorldOnB = n;
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
    cp.m_localPointB = boxOwner.getWorldTransform().invXform(cp.m_positionWorldOnB);
  } else {
    cp.m_normalWorldOnB = -n;
    cp.m_positionWorldOnA = cp.m_positionWorldOnB - n * cp.m_distance1;
    cp.m_localPointA = boxOwner.getWorldTransform().invXform(cp.m_positionWorldOnA);
  }
}

bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                    int index0, const btCollisionObjectWrapper* w1, int /*part1*/, int index1) {
  const btCollisionObject* o0 = w0->getCollisionObject();
  const btCollisionObject* o1 = w1->getCollisionObject();
  const PhysicsBody* a = PhysicsBody::of(o0);
  const PhysicsBody* b = PhysicsBody::of(o1);
  if (!a || !b) return false;
  const Collider* ca = a->colliderAt(index0);
  const Collider* cb = b->colliderAt(index1);
  if (ca && cb) {
    cp.m_combinedFriction = PhysicsMaterial::combinedFriction(ca->material(), cb->material());
    cp.m_combinedRestitution = PhysicsMaterial::combinedBounciness(ca->material(), cb->material());
  }
  if (tStepping) {
    if (isStaticBox(*b) && !isStaticBox(*a))
      smoothEdge(cp, *o1, true, *o1);
    else if (isStaticBox(*a) && !isStaticBox(*b))
      smoothEdge(cp, *o0, false, *o0);
  }
  return true;
}

}  // namespace

void install() {
  gContactAddedCallback = &onContactAdded;
}

bool wanted(const PhysicsBody& b) {
  if (isStaticBox(b)) return true;
  const PhysicsMaterial standard;
  if (b.lone) return b.lone->material() != standard;
  for (const Collider* c : b.parts)
    if (c && c->material() != standard) return true;
  return false;
}

Stepping::Stepping(btCollisionWorld& world) {
  tStepping = &world;
}

Stepping::~Stepping() {
  tStepping = nullptr;
}

}  // namespace mc::contact_rules

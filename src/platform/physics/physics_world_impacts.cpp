/*
 * Turns the contact points of Bullet's last step into one impact per listened collider and the
 * collider it touched, then hands them to the listeners. Collection fills pendingImpacts_ from the
 * contact manifolds, and delivery walks that list while listeners are free to change the world.
 * For that reason entries are blanked rather than erased, and the listener is looked up again
 * before each call.
 */
#include <algorithm>
#include <functional>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace mc {

namespace {
// Listened colliders are kept sorted by address: only found, never walked in order.
bool byCollider(const std::pair<const Collider*, ImpactListener*>& l, const Collider* c) {
  return std::less<const Collider*>()(l.first, c);
}
}  // namespace

void PhysicsWorld::listenImpacts(Collider& c, ImpactListener& listener) {
  c.physics_ = this;  // so that its destructor can end the listening
  const auto at =
      std::lower_bound(impactListeners_.begin(), impactListeners_.end(), &c, byCollider);
  // A collider has one listener at most: listening again replaces the earlier one.
  if (at != impactListeners_.end() && at->first == &c)
    at->second = &listener;
  else
    impactListeners_.insert(at, {&c, &listener});
}

void PhysicsWorld::stopListening(const Collider& c) {
  const auto at =
      std::lower_bound(impactListeners_.begin(), impactListeners_.end(), &c, byCollider);
  if (at != impactListeners_.end() && at->first == &c) impactListeners_.erase(at);
  dropImpacts(c);
}

void PhysicsWorld::dropImpacts(const Collider& c) {
  // Blanking keeps the list's size and order, so this can be called from a listener while
  // deliverImpacts is walking the list.
  for (PendingImpact& p : pendingImpacts_)
    if (p.impact.collider == &c || p.impact.other == &c) p.impact.collider = nullptr;
}

ImpactListener* PhysicsWorld::listenerOf(const Collider* c) const {
  const auto at = std::lower_bound(impactListeners_.begin(), impactListeners_.end(), c, byCollider);
  return at != impactListeners_.end() && at->first == c ? at->second : nullptr;
}

void PhysicsWorld::addImpact(Collider& listened, Collider& other, Vector3 point, Vector3 normal,
                             float impulse) {
  auto found =
      std::find_if(pendingImpacts_.begin(), pendingImpacts_.end(), [&](const PendingImpact& p) {
        return p.impact.collider == &listened && p.impact.other == &other;
      });
  if (found == pendingImpacts_.end()) {
    pendingImpacts_.push_back({{&listened, &other, point, normal, 0}, 0});
    found = pendingImpacts_.end() - 1;
  }
  // Impulses add up, while the point and normal come from the strongest contact: points of 2 and
  // then 3 give an impulse of 5 at the second point. The first point is always taken, as
  // collectImpacts passes only impulses above 0.
  if (impulse > found->strongest) {
    found->strongest = impulse;
    found->impact.point = point;
    found->impact.normal = normal;
  }
  found->impact.impulse += impulse;
}

void PhysicsWorld::collectImpacts() {
  pendingImpacts_.clear();
  btCollisionDispatcher& d = bullet_->dispatcher;
  const int n = d.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    const btPersistentManifold* manifold = d.getManifoldByIndexInternal(m);
    const PhysicsBody* a = PhysicsBody::of(manifold->getBody0());
    const PhysicsBody* b = PhysicsBody::of(manifold->getBody1());
    if (!a || !b || a->retired || b->retired) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& pt = manifold->getContactPoint(j);
      const float impulse = pt.getAppliedImpulse();
      if (impulse <= 0) continue;
      Collider* ca = a->colliderAt(pt.m_index0);
      Collider* cb = b->colliderAt(pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const Vector3 point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 toward body 0.
      const Vector3 normal = fromBt(pt.m_normalWorldOnB);
      // When both colliders are listened to, each gets its own impact. The sign flip makes the
      // normal point from the other collider toward the listened one in both.
      if (listenerOf(ca)) addImpact(*ca, *cb, point, normal, impulse);
      if (listenerOf(cb)) addImpact(*cb, *ca, point, -normal, impulse);
    }
  }
}

// A listener may disable or destroy colliders: an impact naming one that left is skipped.
void PhysicsWorld::deliverImpacts() {
  if (impactListeners_.empty()) return;
  collectImpacts();
  for (size_t i = 0; i < pendingImpacts_.size(); ++i) {
    // Copied, so the listener's argument stays whole even if the call blanks this entry.
    const Impact impact = pendingImpacts_[i].impact;
    if (!impact.collider) continue;
    if (ImpactListener* l = listenerOf(impact.collider)) l->onImpact(impact);
  }
  pendingImpacts_.clear();
}

}  // namespace mc

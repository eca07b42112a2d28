/*
 * Vets each broadphase pair by resolving both proxies to bodies, then testing ownership, layers
 * and kinds in turn.
 */
#include "platform/physics/body_pair_filter.h"

#include "platform/physics/physics_body.h"

namespace mc {

bool BodyPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                             btBroadphaseProxy* proxy1) const {
  auto* a = PhysicsBody::of(static_cast<btCollisionObject*>(proxy0->m_clientObject));
  auto* b = PhysicsBody::of(static_cast<btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b || a->retired || b->retired || a->owner == b->owner) return false;
  // Reads only a's row, so matrix_ must be symmetric for proxy order not to matter: layers 2 and 5
  // test bit 5 of row 2.
  if (!(matrix_[a->layer] & (LayerMask{1} << b->layer))) return false;
  using Kind = PhysicsBody::Kind;
  return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic || a->kind == Kind::Trigger ||
         b->kind == Kind::Trigger;
}

}  // namespace mc

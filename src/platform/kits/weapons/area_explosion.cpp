/*
 * Sets off a single blast, either on a timer from start() or by a direct call. One overlap query
 * yields colliders, which are first gathered into separate lists of damage targets and bodies, so
 * that an object built from several colliders is affected once. Only after the query has been
 * worked through are the pushes applied, then the damage, and finally the object's own removal is
 * scheduled.
 */
#include "platform/kits/weapons/area_explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/weapons/hit_points.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mc {

namespace {
// Clamps each axis to the box. A point inside comes back unchanged, so a blast within the bounds
// has distance 0 and full share. The box can lie nearer than the collider's real surface.
Vector3 nearestPoint(const Bounds& b, Vector3 p) {
  const Vector3 lo = b.min(), hi = b.max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

struct Struck {
  HitPoints* target;
  float share;  // of the full damage, from its nearest collider
};
}  // namespace

MC_REFLECT(AreaExplosion) {
  t.field("radius", &AreaExplosion::radius)
      .field("damage", &AreaExplosion::damage)
      .field("force", &AreaExplosion::force)
      .field("upwardsModifier", &AreaExplosion::upwardsModifier)
      .field("hitMask", &AreaExplosion::hitMask)
      .field("falloff", &AreaExplosion::falloff)
      .field("delay", &AreaExplosion::delay)
      .field("lifeTime", &AreaExplosion::lifeTime)
      .method("Explode", &AreaExplosion::Explode);
}

void AreaExplosion::start() {
  if (delay == 0)
    Explode();
  else if (delay > 0)
    invoke("Explode", delay);
}

void AreaExplosion::Explode() {
  // Marked before any effect runs, so a death hook that calls back into this blast, or a delayed
  // call arriving after a manual one, does nothing.
  if (exploded_) return;
  exploded_ = true;
  const Vector3 centre = transform().position();
  std::vector<Struck> struck;
  std::vector<RigidBody*> pushed;
  for (Collider* c : world().system<PhysicsWorld>().overlapSphere(centre, radius, hitMask)) {
    const float d = distance(centre, nearestPoint(c->bounds(), centre));
    // With radius 5, a box 2 m away gets a share of 0.6, so 50 damage becomes 30.
    const float share = falloff ? std::clamp(1 - d / radius, 0.0f, 1.0f) : 1.0f;
    if (HitPoints* target = c->object().getComponentInParent<HitPoints>();
        target && target->isActiveAndEnabled()) {
      auto it = std::find_if(struck.begin(), struck.end(),
                             [&](const Struck& s) { return s.target == target; });
      // A target met again through another collider keeps its larger share; shares are never added
      // up.
      if (it == struck.end())
        struck.push_back({target, share});
      else
        it->share = std::max(it->share, share);
    }
    if (RigidBody* body = c->attachedRigidbody();
        body && !body->isKinematic() &&
        std::find(pushed.begin(), pushed.end(), body) == pushed.end())
      pushed.push_back(body);
  }
  for (RigidBody* body : pushed)
    body->addExplosionForce(force, centre, falloff ? radius : 0, upwardsModifier,
                            ForceMode::Impulse);
  // Damage last: a death hook may remove what was struck.
  for (const Struck& s : struck) {
    // Rounds to the nearest whole point. Near the rim this can reach 0, as with 50 × 0.005 = 0.25,
    // and then the target is not called at all.
    const int amount = static_cast<int>(std::lround(damage * s.share));
    if (amount > 0) s.target->ApplyDamage(amount);
  }
  if (lifeTime >= 0) world().destroy(object(), lifeTime);
}

void AreaExplosion::onValidate(LoadContext& ctx, const std::string& path) const {
  if (radius <= 0) ctx.error(path + ".radius", "expected a radius above 0");
}

}  // namespace mc

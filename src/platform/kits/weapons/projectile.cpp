/*
 * Moves a shot by hand, one physics step at a time, checking the stretch ahead before moving onto
 * it. The velocity comes from the launcher or, failing that, from the forward axis on start. Each
 * step ages the shot, applies gravity if wanted, and sweeps; a foreign collider leads to the
 * impact, which ends the flight, and otherwise the object advances.
 */
#include "platform/kits/weapons/projectile.h"

#include <algorithm>
#include <cmath>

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
// A sphere sweep that stops on the shooter's own collider starts again just past it.
constexpr int kMaxOwnHits = 4;
constexpr float kPastOwnHit = 0.01f;
}  // namespace

MC_REFLECT(Projectile) {
  t.field("speed", &Projectile::speed)
      .field("damage", &Projectile::damage)
      .field("lifeTime", &Projectile::lifeTime)
      .field("radius", &Projectile::radius)
      .field("hitMask", &Projectile::hitMask)
      .field("useGravity", &Projectile::useGravity)
      .field("impactForce", &Projectile::impactForce)
      .field("impactEffect", &Projectile::impactEffect)
      .field("impactEffectLifeTime", &Projectile::impactEffectLifeTime);
}

void Projectile::setOwner(Object* owner) {
  owner_.reset(owner);
}

void Projectile::start() {
  // A velocity set by the launcher before this point wins over the default.
  if (!launched_) setVelocity(transform().forward() * speed);
}

void Projectile::fixedUpdate() {
  // Guards against a further step arriving after the shot has ended but before its object is gone.
  if (done_) return;
  // Shortens the last step so the flight covers exactly lifeTime: at age 4.99 of 5, a 0.02 s step
  // moves for only 0.01 s. The step after that comes out negative and removes the shot.
  const float step = std::min(time().fixedDeltaTime, lifeTime - age_);
  age_ += time().fixedDeltaTime;
  if (step <= 0) {
    done_ = true;
    world().destroy(object());
    return;
  }
  if (useGravity) velocity_ += world().system<PhysicsWorld>().gravity() * step;
  const float length = velocity_.magnitude();
  // A shot at rest has no direction to sweep in; it stays put but has already aged, so it still
  // expires.
  if (length <= 0) return;
  const Vector3 direction = velocity_ / length;
  const Vector3 from = transform().position();
  RaycastHit hit;
  if (sweep(from, direction, length * step, hit)) return impact(hit, direction);
  transform().setPosition(from + direction * (length * step));
  if (useGravity) transform().setForward(direction);
}

bool Projectile::sweep(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const {
  const PhysicsWorld& physics = world().system<PhysicsWorld>();
  if (radius <= 0) {
    // Takes the first foreign hit, which relies on raycastAll returning hits nearest first.
    for (const RaycastHit& h : physics.raycastAll(from, direction, distance, hitMask))
      if (!isOwn(*h.collider)) return hit = h, true;
    return false;
  }
  float travelled = 0;
  // One cast plus up to four restarts, each over what remains of the distance.
  for (int i = 0; i <= kMaxOwnHits && travelled < distance; ++i) {
    auto h = physics.sphereCast(from + direction * travelled, radius, direction,
                                distance - travelled, hitMask);
    if (!h) return false;
    if (!isOwn(*h->collider)) {
      hit = *h;
      // The cast measured from its own restart point; this makes the distance count from the start
      // of the step.
      hit.distance += travelled;
      return true;
    }
    // The extra centimetre keeps the next cast from stopping on the same surface: a hit at 0.3 m
    // resumes at 0.31 m.
    travelled += h->distance + kPastOwnHit;
  }
  return false;
}

bool Projectile::isOwn(const Collider& c) const {
  const Object* owner = owner_.get();
  if (!owner) return false;
  // Climbs from the collider through its parents, so colliders on the owner's children count as
  // its own, while those on the owner's parent do not.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (&t->object() == owner) return true;
  return false;
}

void Projectile::impact(const RaycastHit& hit, Vector3 direction) {
  // Set before the damage call, which can run game code through a derived ApplyDamage or Dead.
  done_ = true;
  transform().setPosition(hit.point);
  // A disabled hit-point component takes no damage, but the push and the effect still follow.
  if (HitPoints* target = hit.collider->object().getComponentInParent<HitPoints>();
      target && target->isActiveAndEnabled())
    target->ApplyDamage(damage);
  if (RigidBody* body = hit.rigidBody; body && impactForce != 0 && !body->isKinematic())
    body->addForceAtPosition(direction * impactForce, hit.point, ForceMode::Impulse);
  if (impactEffect) {
    // A zero normal gives no direction to look in, so the effect then faces back along the flight
    // path.
    const Vector3 facing = hit.normal.sqrMagnitude() > 0 ? hit.normal : -direction;
    Object* effect = world().instantiate(impactEffect, hit.point, Quaternion::lookRotation(facing));
    if (effect && impactEffectLifeTime > 0) world().destroy(*effect, impactEffectLifeTime);
  }
  world().destroy(object());
}

void Projectile::onValidate(LoadContext& ctx, const std::string& path) const {
  if (speed < 0) ctx.error(path + ".speed", "expected a speed of 0 or more m/s");
  if (lifeTime <= 0) ctx.error(path + ".lifeTime", "expected a life time above 0 seconds");
  if (radius < 0) ctx.error(path + ".radius", "expected a radius of 0 or more");
}

}  // namespace mc

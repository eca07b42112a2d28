/*
 * Turns key, mouse and touch input into the movement, jumps and close-range attacks of a zone
 * player. Input read in update is left in move_ and jumpRequest_, which fixedUpdate later turns
 * into the rigid body's velocity. An attack begins in Attack, which pays the ability's cost and
 * resets the clock; update then calls strike on the frames inside the hit window and ends the
 * attack at attackTime. While the zone is paused, both update steps return early and Attack
 * refuses.
 */
#include "platform/kits/zone/zone_player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_input.h"
#include "platform/kits/zone/zone_links.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace mc {

MC_REFLECT(ZonePlayerController) {
  t.field("walkSpeed", &ZonePlayerController::walkSpeed)
      .field("runSpeed", &ZonePlayerController::runSpeed)
      .field("turnSpeed", &ZonePlayerController::turnSpeed)
      .field("jumpSpeed", &ZonePlayerController::jumpSpeed)
      .field("attackTime", &ZonePlayerController::attackTime)
      .field("hitWindowStart", &ZonePlayerController::hitWindowStart)
      .field("hitWindowEnd", &ZonePlayerController::hitWindowEnd)
      .field("abilities", &ZonePlayerController::abilities)
      .field("currentAbility", &ZonePlayerController::currentAbility)
      .field("groundMask", &ZonePlayerController::groundMask)
      .field("thirdPerson", &ZonePlayerController::thirdPerson)
      .field("mounted", &ZonePlayerController::mounted)
      .field("targetedObject", &ZonePlayerController::targetedObject)
      .field("rangeToTarget", &ZonePlayerController::rangeToTarget)
      .field("floor", &ZonePlayerController::floor)
      .field("grounded", &ZonePlayerController::grounded)
      .field("attacking", &ZonePlayerController::attacking)
      .field("strikes", &ZonePlayerController::strikes)
      .field("hits", &ZonePlayerController::hits)
      .method("Attack", &ZonePlayerController::Attack)
      .method("TakeDamage", &ZonePlayerController::TakeDamage);
}

namespace {

float capsuleHalfHeight(const Collider& c) {
  const Bounds b = c.bounds();
  return b.extents.y;
}

}  // namespace

void ZonePlayerController::start() {
  body_ = getComponent<RigidBody>();
  collider_ = getComponent<Collider>();
  animator_ = getComponentInChildren<Animator>();
  if (RigidBody* rb = body_.get()) rb->setFreezeRotation(true);
  if (ZoneVitals* v = object().getComponentInChildren<ZoneVitals>(true)) {
    vitals_ = v;
    // Cross-casts from the interface to the component that implements it. vitals() hands out the
    // raw pointer only while this owner is set, so the two must be assigned together; the pause
    // pair below works the same way.
    vitalsOwner_ = dynamic_cast<Component*>(v);
  }
  if (const ZonePause* p = world().findObjectOfType<ZonePause>(true)) {
    pause_ = p;
    pauseOwner_ = const_cast<Component*>(dynamic_cast<const Component*>(p));
  }
}

ZoneVitals* ZonePlayerController::vitals() const {
  return vitalsOwner_ ? vitals_ : nullptr;
}

Collider* ZonePlayerController::bodyCollider() const {
  return collider_.get();
}

bool ZonePlayerController::paused() const {
  return pauseOwner_ && pause_->zonePaused();
}

const ASAbility* ZonePlayerController::ability() const {
  if (currentAbility < 0 || currentAbility >= static_cast<int>(abilities.size())) return nullptr;
  const auto& a = abilities[static_cast<size_t>(currentAbility)];
  return a ? &a->ability : nullptr;
}

void ZonePlayerController::update() {
  if (paused()) {
    // Cleared so that a fixed step running after the pause, but before the next update, does not
    // apply the old movement.
    move_ = Vector3::zero();
    return;
  }
  readInput();
  if (attacking) {
    attackClock_ += time().deltaTime;
    // Runs on each frame inside the window, so a target that comes into reach late is still hit;
    // struck_ stops repeat hits.
    if (attackClock_ >= hitWindowStart && attackClock_ <= hitWindowEnd) strike();
    if (attackClock_ >= attackTime) attacking = false;
  }
  if (Animator* a = animator_.get()) {
    const float speed = Vector3(move_.x, 0, move_.z).magnitude();
    // Running at full input gives 1 and walking gives walkSpeed / runSpeed. The lower bound avoids
    // dividing by a runSpeed of 0.
    if (a->hasParameter("Forward")) a->setFloat("Forward", speed / std::max(runSpeed, 0.01f));
    if (a->hasParameter("Grounded")) a->setBool("Grounded", grounded);
  }
}

void ZonePlayerController::readInput() {
  const Input& in = Input::of(world());
  const TouchInput& touch = TouchInput::of(world());
  // Keys and touch add up, so the clamp keeps both pushed together from counting as 2.
  const float h = clamp(in.getAxis("Horizontal") + touch.getAxis("Horizontal"), -1.0f, 1.0f);
  const float v = clamp(in.getAxis("Vertical") + touch.getAxis("Vertical"), -1.0f, 1.0f);
  Vector3 forward = Vector3::forward();
  if (Camera* cam = Camera::main(world())) {
    const Vector3 f = cam->transform().forward();
    // Flattened and renormalized so that a camera tilted down does not slow the walk. One looking
    // straight down leaves no horizontal direction, and world forward takes its place.
    forward = Vector3(f.x, 0, f.z).normalized();
    if (forward == Vector3::zero()) forward = Vector3::forward();
  }
  const Vector3 right = cross(Vector3::up(), forward);
  Vector3 wish = forward * v + right * h;
  // Only long wishes are shortened: a diagonal of (1, 1) drops from about 1.41 to 1, while a stick
  // pushed halfway keeps half speed.
  if (wish.magnitude() > 1) wish = wish.normalized();
  const bool run = in.getKey(Key::LeftShift) || touch.getButton("Sprint");
  const ASAbility* a = ability();
  // An attack without an ability roots the player too.
  const bool rooted = attacking && !(a && a->useMoving);
  move_ = rooted ? Vector3::zero() : wish * (run ? runSpeed : walkSpeed);
  // Held until the next fixed step, because the press is reported for one frame and that frame may
  // run no fixed step.
  if (in.getKeyDown(Key::Space) || touch.getButtonDown("Jump")) jumpRequest_ = true;
  if (in.getKeyDown(Key::F) || in.getMouseButtonDown(1) || touch.getButtonDown("Attack")) Attack();
  if (wish.sqrMagnitude() > 1e-4f) {
    // Yaw is measured from +z towards +x, so a wish of (1, 0, 0) gives 90 degrees. The turn uses
    // the wish and not move_, so a rooted player can still turn.
    const float want = std::atan2(wish.x, wish.z) * kRad2Deg;
    const float have = transform().eulerAngles().y;
    const float next = moveTowardsAngle(have, want, turnSpeed * time().deltaTime);
    transform().setRotation(Quaternion::euler(0, next, 0));
  }
}

bool ZonePlayerController::probeGround() const {
  const Collider* c = collider_.get();
  if (!c) return false;
  const Vector3 centre = c->worldCenter();
  // The ray starts at the collider's centre: with a half height of 1 it is 1.15 long and ends 0.15
  // below the feet, which tolerates small gaps.
  const float reach = capsuleHalfHeight(*c) + 0.15f;
  // All hits are needed, since the player's own colliders may lie on the ray and must not count as
  // ground or hide it.
  const auto hits =
      world().system<PhysicsWorld>().raycastAll(centre, Vector3::down(), reach, groundMask);
  return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
    return hit.collider != c && hit.rigidBody != body_.get();
  });
}

void ZonePlayerController::fixedUpdate() {
  RigidBody* rb = body_.get();
  if (!rb || paused()) return;
  grounded = probeGround();
  Vector3 v = rb->velocity();
  // Only the horizontal parts are replaced, so falling and jumping speed carry over between steps.
  v.x = move_.x;
  v.z = move_.z;
  if (jumpRequest_ && grounded && !attacking) v.y = jumpSpeed;
  // Dropped even when unused, so a press in mid-air does not cause a jump on landing.
  jumpRequest_ = false;
  rb->setVelocity(v);
}

bool ZonePlayerController::Attack() {
  if (attacking || paused()) return false;
  const ASAbility* a = ability();
  if (a) {
    // Without vitals the energy counts as 0, so an ability with an energy cost of 0 or more is
    // refused, while other cost types go through.
    float spare = 0;
    float& energy = vitals() ? vitals()->vitalEnergy() : spare;
    if (!payAbilityCost(*a, energy)) return false;
  }
  attacking = true;
  attackClock_ = 0;
  // Each attack may hit every target once more.
  struck_.clear();
  ++strikes;
  if (Animator* anim = animator_.get()) {
    if (a && anim->hasParameter("WeaponState")) anim->setInteger("WeaponState", a->weaponState);
    if (anim->hasParameter("Attack")) anim->setTrigger("Attack");
  }
  return true;
}

void ZonePlayerController::strike() {
  const ASAbility* a = ability();
  if (!a || a->collChecks.empty()) return;
  // Only the first check and, below, its first spawn entry decide the hit and the damage.
  const ASCollCheck& check = a->collChecks[0];
  const Vector3 from = transform().position();
  const Vector3 facing = transform().forward();
  for (Collider* c : world().system<PhysicsWorld>().overlapSphere(from, check.range)) {
    // Colliders of one rigid body resolve to the same object, so a target built from several is
    // hit once.
    Object& target = c->attachedRigidbody() ? c->attachedRigidbody()->object() : c->object();
    if (&target == &object()) continue;
    ZoneVitals* v = target.getComponentInChildren<ZoneVitals>();
    if (!v) continue;
    if (std::any_of(struck_.begin(), struck_.end(),
                    [&](const Ref<Object>& r) { return r.get() == &target; }))
      continue;
    Vector3 to = target.transform().position() - from;
    to.y = 0;
    // The angle is halved because conicAngle spans both sides: 90 accepts targets up to 45 degrees
    // off the facing. Height is ignored, and a target on the same spot always passes. The clamp
    // keeps rounding just above 1 from making acos return NaN.
    const bool inCone = to.magnitude() <= 1e-5f ||
                        std::acos(clamp(dot(to.normalized(), facing), -1.0f, 1.0f)) * kRad2Deg <=
                            check.conicAngle * 0.5f;
    // For the other check types, being within range is enough.
    if (check.checkType == CollCheckType::angleRange && !inCone) continue;
    // Recorded only after the cone test, so a target outside the cone can still be hit later in
    // the same window.
    struck_.emplace_back(target);
    // A check without spawns still counts as a hit, with no damage.
    float damage = 0;
    if (!check.spawns.empty())
      damage = world().random().range(check.spawns[0].lowValue, check.spawns[0].highValue);
    v->vitalHealth() -= damage;
    ++hits;
  }
}

void ZonePlayerController::TakeDamage(float amount) {
  if (ZoneVitals* v = vitals()) v->vitalHealth() -= amount;
}

void ZonePlayerController::onValidate(LoadContext& ctx, const std::string& path) const {
  if (walkSpeed < 0 || runSpeed < 0) ctx.error(path + ".walkSpeed", "expected speeds of 0 or more");
  // strike runs only while attacking, so a window reaching past attackTime would be cut short.
  if (!(hitWindowStart <= hitWindowEnd && hitWindowEnd <= attackTime))
    ctx.error(path + ".hitWindowEnd",
              "expected hitWindowStart <= hitWindowEnd <= attackTime (seconds into an attack)");
  // Without a body fixedUpdate does nothing, and without a collider the ground probe fails and
  // jumps never start.
  if (!object().getComponent<RigidBody>())
    ctx.error(path, "expected a RigidBody on the zone player controller's object");
  if (!object().getComponent<Collider>())
    ctx.error(path,
              "expected a collider (the capsule pickups cast against) on the zone player "
              "controller's object");
}

}  // namespace mc

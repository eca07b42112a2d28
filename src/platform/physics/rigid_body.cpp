/*
 * Keeps one object's rigid-body settings and turns them into the state of a Bullet body. Settings
 * live in plain fields and configure() derives mass, inertia, damping, axis locks and gravity from
 * them, so they hold even while there is no Bullet body. Velocities, forces and sleep act on the
 * Bullet body directly. Requested moves are only noted, and PhysicsWorld carries them out when it
 * pushes poses before a step. PhysicsWorld also calls configure() itself, after it rebuilds the
 * shape or gravity changes.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/bounds.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace mc {

namespace {
// Slower than this for two seconds, a body falls asleep (Bullet's own 0.8 m/s would park
// cars that are still rolling).
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Share of the shape's inner radius that the continuous-collision sphere takes.
constexpr float kSweptSphereShare = 0.8f;
// Bullet reads a mass of 0 as static; bad data gets a tiny positive mass instead.
constexpr float kMinMass = 1e-4f;

// The comparison is written so that NaN fails it too and ends up as kMinMass, like zero and
// negative masses.
float validMass(float mass) {
  return mass > kMinMass ? mass : kMinMass;
}

// Exponential decay per second, as Bullet's damping factor.
float damping(float drag) {
  // Bullet scales velocity by (1 - damping) to the power of the step time, which makes this
  // exp(-drag * time). A drag of 1 gives about 0.632, leaving 37% of the speed after one second.
  // Zero or negative drag means no damping.
  return drag > 0 ? 1 - std::exp(-drag) : 0;
}
}  // namespace

MC_REFLECT(RigidBody) {
  t.field("mass", &RigidBody::mass_)
      .field("drag", &RigidBody::drag_)
      .field("angularDrag", &RigidBody::angularDrag_)
      .field("useGravity", &RigidBody::useGravity_)
      .field("isKinematic", &RigidBody::isKinematic_)
      .field("freezePositionX", &RigidBody::freezePositionX_)
      .field("freezePositionY", &RigidBody::freezePositionY_)
      .field("freezePositionZ", &RigidBody::freezePositionZ_)
      .field("freezeRotationX", &RigidBody::freezeRotationX_)
      .field("freezeRotationY", &RigidBody::freezeRotationY_)
      .field("freezeRotationZ", &RigidBody::freezeRotationZ_)
      .field("continuousCollision", &RigidBody::continuousCollision_)
      .field("maxLinearVelocity", &RigidBody::maxLinearVelocity_);
}

RigidBody::~RigidBody() = default;

// The field keeps the raw value; validMass() is applied wherever the mass is used.
void RigidBody::setMass(float mass) {
  mass_ = mass;
  configure();
}

void RigidBody::setDrag(float drag) {
  drag_ = drag;
  configure();
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  configure();
}

void RigidBody::setUseGravity(bool use) {
  useGravity_ = use;
  configure();
  // A sleeping body is not integrated, so without this it would hang in place after gravity is
  // switched on.
  if (rb_) rb_->activate();
}

// configure() switches Bullet's flags and mass at once, but the body's kind, which decides how
// PhysicsWorld moves it, changes only when changed() leads to syncBody().
void RigidBody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  configure();
  changed();
}

void RigidBody::setFreezePosition(bool x, bool y, bool z) {
  freezePositionX_ = x;
  freezePositionY_ = y;
  freezePositionZ_ = z;
  configure();
}

void RigidBody::setFreezeRotation(bool x, bool y, bool z) {
  freezeRotationX_ = x;
  freezeRotationY_ = y;
  freezeRotationZ_ = z;
  configure();
}

void RigidBody::setContinuousCollision(bool on) {
  continuousCollision_ = on;
  configure();
}

void RigidBody::setMaxLinearVelocity(float speed) {
  maxLinearVelocity_ = speed;
}

Vector3 RigidBody::velocity() const {
  return rb_ ? fromBt(rb_->getLinearVelocity()) : Vector3::zero();
}

void RigidBody::setVelocity(Vector3 velocity) {
  if (!rb_) return;
  // The factor is 0 on frozen axes, so with Y frozen a velocity of (3, 4, 5) becomes (3, 0, 5).
  rb_->setLinearVelocity(toBt(velocity) * rb_->getLinearFactor());
  rb_->activate();
}

Vector3 RigidBody::angularVelocity() const {
  return rb_ ? fromBt(rb_->getAngularVelocity()) : Vector3::zero();
}

void RigidBody::setAngularVelocity(Vector3 velocity) {
  if (!rb_) return;
  rb_->setAngularVelocity(toBt(velocity) * rb_->getAngularFactor());
  rb_->activate();
}

// Force and Acceleration add up in Bullet until the next step, while Impulse and VelocityChange
// alter the velocity at once. The two mass-independent modes multiply by the same clamped mass
// that configure() gave Bullet, so its division cancels out: an acceleration of 3 on mass 2 is
// applied as force 6.
void RigidBody::addForce(Vector3 force, ForceMode mode) {
  if (!rb_ || isKinematic_) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb_->applyCentralForce(f * validMass(mass_));
      break;
    case ForceMode::Impulse:
      rb_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb_->applyCentralImpulse(f * validMass(mass_));
      break;
  }
  rb_->activate();
}

void RigidBody::addRelativeForce(Vector3 force, ForceMode mode) {
  addForce(transform().rotation() * force, mode);
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!rb_ || isKinematic_) return;
  // Bullet wants the lever arm in world axes relative to the centre of mass, not a world position.
  // A zero arm gives a push without spin.
  const btVector3 arm = toBt(position - worldCenterOfMass());
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb_->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb_->applyForce(f * validMass(mass_), arm);
      break;
    case ForceMode::Impulse:
      rb_->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      rb_->applyImpulse(f * validMass(mass_), arm);
      break;
  }
  rb_->activate();
}

void RigidBody::addTorque(Vector3 torque, ForceMode mode) {
  if (!rb_ || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      rb_->applyTorque(toBt(torque));
      break;
    case ForceMode::Acceleration:
      rb_->applyTorque(toBt(inertiaTimes(torque)));
      break;
    case ForceMode::Impulse:
      rb_->applyTorqueImpulse(toBt(torque));
      break;
    case ForceMode::VelocityChange:
      // Set directly, since no inertia is involved; the factor keeps frozen axes still.
      rb_->setAngularVelocity(rb_->getAngularVelocity() + toBt(torque) * rb_->getAngularFactor());
      break;
  }
  rb_->activate();
}

void RigidBody::addRelativeTorque(Vector3 torque, ForceMode mode) {
  addTorque(transform().rotation() * torque, mode);
}

void RigidBody::addExplosionForce(float force, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!rb_ || isKinematic_) return;
  const Vector3 com = worldCenterOfMass();
  Vector3 nearest = com;
  bool any = false;
  Bounds all;
  // The union of the solid colliders' world boxes stands in for the body's surface. With no such
  // collider, the centre of mass is used.
  for (Collider* c : attached_) {
    if (c->isTrigger()) continue;
    const Bounds b = c->bounds();
    if (any)
      all.encapsulate(b);
    else
      all = b;
    any = true;
  }
  if (any) nearest = min(max(position, all.min()), all.max());
  const float d = distance(nearest, position);
  if (radius > 0 && d > radius) return;
  // Strength falls linearly to zero at the radius: force 100 at distance 4 of radius 10 pushes
  // with 60. A radius of zero or less means no limit and full strength.
  const float falloff = radius > 0 ? 1 - d / radius : 1;
  // Lowering the origin tilts the push upwards; the falloff above still uses the real position.
  const Vector3 from = position - Vector3::up() * upwardsModifier;
  Vector3 dir = nearest - from;
  // A blast inside the box has itself as nearest point, which leaves no direction when
  // upwardsModifier is 0. The push then goes towards the centre of mass, or straight up if that
  // coincides as well.
  if (dir.sqrMagnitude() < 1e-12f) dir = com - from;
  if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::up();
  addForceAtPosition(dir.normalized() * (force * falloff), nearest, mode);
}

// Only the last request before a step counts: wantedPose() consumes it and takes the rotation from
// the transform if none was requested. touched() gets a sleeping dynamic body looked at again.
void RigidBody::movePosition(Vector3 position) {
  movePosition_ = position;
  if (body_) physics_->touched(*body_);
}

void RigidBody::moveRotation(Quaternion rotation) {
  moveRotation_ = rotation;
  if (body_) physics_->touched(*body_);
}

// A sleeping body keeps no motion to resume with when it wakes.
void RigidBody::sleep() {
  if (!rb_ || isKinematic_) return;
  rb_->setLinearVelocity(btVector3(0, 0, 0));
  rb_->setAngularVelocity(btVector3(0, 0, 0));
  // A pending syncBody() would wake a dynamic body, so the request is left for it to honour after
  // the rebuild.
  if (dirty_)
    sleepRequested_ = true;
  else
    rb_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
  // Otherwise a sleep request still waiting for syncBody() would undo this wake-up.
  sleepRequested_ = false;
  if (rb_ && !isKinematic_) rb_->activate(true);
}

bool RigidBody::isSleeping() const {
  if (!rb_ || isKinematic_) return false;
  return sleepRequested_ || rb_->getActivationState() == ISLAND_SLEEPING;
}

// The offset is the one found at the last shape build, so collider changes show only after the
// next sync.
Vector3 RigidBody::worldCenterOfMass() const {
  const Transform& t = transform();
  return body_ ? t.position() + t.rotation() * body_->com : t.position();
}

// Must run before onEnable(), which uses physics_ without a check.
void RigidBody::awake() {
  physics_ = &world().system<PhysicsWorld>();
}

void RigidBody::onEnable() {
  physics_->addBody(*this);
}

void RigidBody::onDisable() {
  physics_->removeBody(*this);
}

void RigidBody::onDestroy() {
  if (body_) physics_->removeBody(*this);
}

// The order matters. The shape must already be set, as inertia comes from it; mass goes before
// gravity, because Bullet stores gravity as a force; and the factors go before the velocities they
// filter.
void RigidBody::configure() {
  if (!rb_) return;
  btRigidBody& b = *rb_;
  const float mass = validMass(mass_);
  if (isKinematic_) {
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives Bullet an inverse mass of zero, so forces cannot move a kinematic body.
    b.setMassProps(0, btVector3(0, 0, 0));
  } else {
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without colliders the body turns like a ball of half a metre.
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    // The default above is 2/5 of mass times radius squared at radius 0.5, so mass 10 gives 1. An
    // empty compound keeps it, having no extent to compute from.
    const btCollisionShape* shape = b.getCollisionShape();
    if (shape && !(shape->isCompound() &&
                   static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0))
      shape->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);
  }
  b.updateInertiaTensor();
  b.setDamping(damping(drag_), damping(angularDrag_));
  b.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  auto factor = [](bool x, bool y, bool z) {
    return btVector3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f);
  };
  b.setLinearFactor(factor(freezePositionX_, freezePositionY_, freezePositionZ_));
  b.setAngularFactor(factor(freezeRotationX_, freezeRotationY_, freezeRotationZ_));
  // A frozen axis stops at once, it does not coast on.
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
  configureContinuousCollision();
  if (useGravity_ && !isKinematic_) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(toBt(physics_->gravity()));
  } else {
    // Without the flag, Bullet would overwrite the zero gravity when a dynamic body is added to
    // the world or the world's gravity is set.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
}

// The swept sphere fits inside the body's shape, and the sweep starts once a step moves the
// body further than that sphere's radius: slower motion cannot skip past a surface.
void RigidBody::configureContinuousCollision() {
  btRigidBody& b = *rb_;
  float radius = 0;
  const btCollisionShape* shape = b.getCollisionShape();
  if (continuousCollision_ && !isKinematic_ && shape &&
      !(shape->isCompound() &&
        static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0)) {
    btVector3 low, high;
    // The identity pose measures the shape in its own axes, so the body's current rotation does
    // not inflate the box.
    shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // The thinnest side decides. A half extent of 0.5 with margin 0.04 gives a threshold of 0.46
    // and a sphere of 0.368. A shape no thicker than its margin gets 0, which turns the sweep off
    // in Bullet.
    radius = std::max(0.0f, std::min({half.x(), half.y(), half.z()}) - shape->getMargin());
  }
  b.setCcdMotionThreshold(radius);
  b.setCcdSweptSphereRadius(radius * kSweptSphereShare);
}

void RigidBody::changed() {
  if (body_) physics_->bodyChanged(*this);
}

// Gives the torque that yields this angular acceleration: with an inverse inertia of 0.5, 3
// becomes 6. Inertia is diagonal only in the body frame, hence the turn there and back. An axis
// with zero inverse inertia cannot turn and gets no torque. Callers must have checked rb_.
Vector3 RigidBody::inertiaTimes(Vector3 angularAcceleration) const {
  const btVector3 inv = rb_->getInvInertiaDiagLocal();
  auto inertia = [](float i) { return i > 0 ? 1 / i : 0.0f; };
  const btMatrix3x3& basis = rb_->getWorldTransform().getBasis();
  btVector3 local = toBt(angularAcceleration) * basis;  // into the body frame
  local *= btVector3(inertia(inv.x()), inertia(inv.y()), inertia(inv.z()));
  return fromBt(basis * local);
}

}  // namespace mc

/*
 * Connects a collider component to the PhysicsWorld that simulates it. awake() must run first, as
 * it finds the physics world that enabling and disabling then register with and leave. Setters
 * store their value at once and report it only while the collider is registered.
 */
#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace mc {

MC_REFLECT(Collider) {
  t.field("isTrigger", &Collider::isTrigger_)
      .field("center", &Collider::center_)
      .field("material", &Collider::material_);
}

Collider::~Collider() {
  // The pointer is still null if awake() never ran.
  if (physics_) physics_->stopListening(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  changed();
}

void Collider::setCenter(Vector3 center) {
  if (center == center_) return;
  center_ = center;
  changed();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
  if (material == material_) return;
  material_ = material;
  changed();
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return {transform().position(), Vector3::zero()};
  const Vector3 e = halfExtents(transform().lossyScale());
  const Quaternion r = worldRotation();
  const Vector3 ax = r * Vector3::right(), ay = r * Vector3::up(), az = r * Vector3::forward();
  // Half size along world axis i: the absolute shares of the three rotated box axes added up. A
  // box with half extents (1, 1, 1) turned 45 degrees about y reaches about 1.414 in x and z, and
  // 1 in y.
  auto reach = [&](int i) {
    return std::fabs(ax[i]) * e.x + std::fabs(ay[i]) * e.y + std::fabs(az[i]) * e.z;
  };
  return {worldCenter(), {reach(0), reach(1), reach(2)}};
}

Vector3 Collider::worldCenter() const {
  return transform().transformPoint(center_);
}

Quaternion Collider::worldRotation() const {
  return transform().rotation();
}

void Collider::awake() {
  physics_ = &world().system<PhysicsWorld>();
}

void Collider::onEnable() {
  physics_->addCollider(*this);
}

void Collider::onDisable() {
  physics_->removeCollider(*this, true);
}

// Reached while still registered only when the whole world shuts down: nobody is told.
void Collider::onDestroy() {
  if (registered_) physics_->removeCollider(*this, false);
}

void Collider::shapeChanged() {
  // Set even while unregistered, when changed() reports nothing, so a resize made while disabled
  // still leaves the shape marked as outdated.
  shapeDirty_ = true;
  changed();
}

void Collider::changed() {
  if (registered_) physics_->colliderChanged(*this);
}

}  // namespace mc

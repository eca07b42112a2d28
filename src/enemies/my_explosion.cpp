/*
 * Runs a one-shot blast. start schedules Exlode, which finds the colliders in a sphere and pushes
 * each attached body with a force that weakens with distance. The explosion's own transform serves
 * as the aiming tool: it is turned towards each collider in turn, and push reads its axes. The
 * object is destroyed at the end.
 */
#include "enemies/my_explosion.h"

#include <optional>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mc {

MC_REFLECT(MyExplosion) {
  t.field("CenterOffset", &MyExplosion::CenterOffset)
      .field("ExplosionDelay", &MyExplosion::ExplosionDelay)
      .field("Radius", &MyExplosion::Radius)
      .field("DetectLayer", &MyExplosion::DetectLayer)
      .field("pushForce", &MyExplosion::pushForce)
      .field("forceDirection", &MyExplosion::forceDirection)
      .method("Exlode", &MyExplosion::Exlode);
}

void MyExplosion::start() {
  // The call goes by name, so this string must match the method name registered above.
  invoke("Exlode", ExplosionDelay);
}

namespace {

// The push for one collider along the explosion's axes; none for an unknown direction.
std::optional<Vector3> push(forceDirections direction, const Transform& explosion, float scale) {
  switch (direction) {
    case forceDirections::Forward:
      return explosion.forward() * scale;
    case forceDirections::Up:
      return explosion.up() * scale;
    // The upward half is added to the full forward push: a scale of 10 gives 10 forward and 5 up,
    // about 11.2 in total.
    case forceDirections::Forward_Up:
      return explosion.forward() * scale + explosion.up() * scale * 0.5f;
  }
  return std::nullopt;
}

}  // namespace

void MyExplosion::Exlode() {
  Transform& self = transform();
  const Vector3 center = self.position() + CenterOffset;
  // A zero radius reaches nothing; dividing by it would hand Bullet an infinite force.
  if (Radius > 0) {
    // Triggers are included, so a body whose only collider is a trigger is pushed too.
    const auto colliders = world().system<PhysicsWorld>().overlapSphere(center, Radius, DetectLayer,
                                                                        TriggerMode::Include);
    for (Collider* collider : colliders) {
      RigidBody* body = collider->attachedRigidbody();
      if (!body) continue;
      const Transform& other = collider->transform();
      const Vector3 at = other.position();
      // Looking at the collider from the same height keeps forward level. This must come before
      // push, which reads the turned axes.
      self.lookAt({at.x, self.position().y, at.z});
      // Falls linearly from 1 at the centre to 0 at Radius: with a radius of 10, a collider 4 away
      // gets 0.6 of pushForce.
      const float falloff = (Radius - distance(at, center)) / Radius;
      const std::optional<Vector3> force = push(forceDirection, self, falloff * pushForce);
      if (!force) continue;
      body->addForce(*force);
      body->addRelativeTorque(other.forward() * 100);
    }
  }
  // Outside the radius check, so a blast that reaches nothing still removes its object.
  world().destroy(object());
}

void MyExplosion::onValidate(LoadContext& ctx, const std::string& path) const {
  if (Radius < 0) ctx.error(path + ".Radius", "expected a radius of 0 or more");
  if (ExplosionDelay < 0) ctx.error(path + ".ExplosionDelay", "expected a delay of 0 or more");
}

}  // namespace mc

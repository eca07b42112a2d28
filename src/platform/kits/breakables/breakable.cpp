/*
 * Swaps an object for a set of flying fragments when it is hit hard enough, and can put it back.
 * The whole is not destroyed: its colliders, renderers and body are disabled and remembered in
 * hidden_, and Repair enables them again. Impacts, Break and a preset broken flag all lead to
 * breakAt.
 */
#include "platform/kits/breakables/breakable.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

namespace mc {

MC_REFLECT(Breakable) {
  t.field("fragments", &Breakable::fragments)
      .field("breakImpulse", &Breakable::breakImpulse)
      .field("shatterImpulse", &Breakable::shatterImpulse)
      .field("broken", &Breakable::broken)
      .method("Break", &Breakable::Break)
      .method("Repair", &Breakable::Repair);
}

void Breakable::rememberHome() {
  // Only the first call records the pose, so Repair returns to where the object began, not to
  // where it broke.
  if (placed_) return;
  homePosition_ = transform().position();
  homeRotation_ = transform().rotation();
  placed_ = true;
}

void Breakable::onEnable() {
  rememberHome();
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  for (Collider* c : object().getComponentsInChildren<Collider>(true)) {
    if (c->isTrigger()) continue;
    physics.listenImpacts(*c, *this);
    // Remembered so that onDisable stops listening on these same colliders.
    listened_.emplace_back(c);
  }
}

void Breakable::start() {
  if (!broken || pieces_) return;
  // An object loaded as broken has not been taken apart yet; the flag is cleared or breakAt would
  // return at once.
  broken = false;
  Break();
}

void Breakable::onDisable() {
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  for (const Ref<Collider>& c : listened_)
    if (c) physics.stopListening(*c);
  listened_.clear();
}

void Breakable::onImpact(const Impact& impact) {
  if (!broken && impact.impulse >= breakImpulse) breakAt(impact.point);
}

void Breakable::Break() {
  breakAt(transform().position());
}

void Breakable::breakAt(Vector3 point) {
  if (broken) return;
  broken = true;
  rememberHome();
  Object& self = object();
  RigidBody* body = self.getComponent<RigidBody>();
  // Read before the body is disabled below, so the pieces can carry on with its motion.
  const Vector3 carried = body ? body->velocity() : Vector3::zero();
  auto hide = [this](Component& c) {
    // Components that were already off are not recorded, so Repair leaves them off.
    if (!c.enabled()) return;
    c.setEnabled(false);
    hidden_.emplace_back(&c);
  };
  for (Collider* c : self.getComponentsInChildren<Collider>(true)) hide(*c);
  for (MeshRenderer* r : self.getComponentsInChildren<MeshRenderer>(true)) hide(*r);
  if (body) hide(*body);
  // Without fragments the object just disappears.
  if (!fragments) return;
  Object* copy = world().instantiate(fragments, transform().position(), transform().rotation());
  if (!copy) return;
  // Shapes are built at the next step, so the pieces take the whole's size from the start.
  copy->transform().setLocalScale(transform().lossyScale());
  pieces_.reset(copy);
  for (RigidBody* piece : copy->getComponentsInChildren<RigidBody>()) {
    Vector3 away = piece->transform().position() - point;
    // A piece practically at the break point has no usable direction, so it goes up.
    away = away.sqrMagnitude() > 1e-8f ? away.normalized() : Vector3::up();
    // Set first, so that the impulse adds to the carried velocity.
    piece->setVelocity(carried);
    piece->addForce(away * shatterImpulse, ForceMode::Impulse);
  }
}

void Breakable::Repair() {
  if (!broken) return;
  broken = false;
  if (Object* p = pieces_.get()) world().destroy(*p);
  pieces_.reset(nullptr);
  // Moved home before the colliders and body are enabled again, so they do not come back at the
  // place of the break.
  transform().setPositionAndRotation(homePosition_, homeRotation_);
  for (const Ref<Component>& c : hidden_)
    if (c) c->setEnabled(true);
  hidden_.clear();
  if (RigidBody* body = object().getComponent<RigidBody>()) {
    body->setVelocity(Vector3::zero());
    body->setAngularVelocity(Vector3::zero());
  }
}

void Breakable::onValidate(LoadContext& ctx, const std::string& path) const {
  // onImpact compares with >=, so a threshold of 0 would let an impact of zero impulse break the
  // object. A shatterImpulse of 0 is fine: the pieces just keep the carried velocity.
  if (breakImpulse <= 0) ctx.error(path + ".breakImpulse", "expected an impulse above 0");
  if (shatterImpulse < 0) ctx.error(path + ".shatterImpulse", "expected an impulse of 0 or more");
}

}  // namespace mc

/*
 * Tracks which object lies under the pointer and tells its components when that changes. Each
 * sample picks an object by raycast and compares it with the one held from the last sample; a
 * difference sends exit to the old object, then enter to the new one. Nothing is sent while the
 * object stays the same.
 */
#include "platform/input/pointer_hover.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace mc {

namespace {

// No class of the program listens: the ray is never cast.
bool anyClassListens() {
  // Worked out once, on the first call, so hooks registered after that are not noticed.
  static const bool listens = [] {
    for (const TypeInfo* t : TypeRegistry::instance().ordered())
      if (t->hooks.onPointerEnter || t->hooks.onPointerExit) return true;
    return false;
  }();
  return listens;
}

}  // namespace

PointerHover& PointerHover::of(World& world) {
  return world.system<PointerHover>();
}

void PointerHover::sampleInput() {
  if (!anyClassListens()) return;
  Object* now = pick();
  Object* before = hovered_.get();
  if (now == before) return;
  // Stored before the hooks run, so a hook that calls hovered() sees the new object. The local Ref
  // covers an exit hook that destroys the new target.
  hovered_ = now ? Ref<Object>(*now) : Ref<Object>();
  Ref<Object> keepNow = hovered_;
  if (before) send(*before, false);
  if (Object* target = keepNow.get()) send(*target, true);
}

Object* PointerHover::pick() const {
  Camera* camera = Camera::main(world_);
  PhysicsWorld* physics = world_.findSystem<PhysicsWorld>();
  if (!camera || !physics) return nullptr;
  const Vector2 pointer = Input::of(world_).mousePosition();
  const Screen& screen = RenderSystem::of(world_).screen();
  // Valid pixels run from 0 up to but not including the size: at width 800, x = 799.5 is inside
  // and 800 is outside.
  if (pointer.x < 0 || pointer.y < 0 || pointer.x >= static_cast<float>(screen.width) ||
      pointer.y >= static_cast<float>(screen.height))
    return nullptr;
  const Ray ray = camera->screenPointToRay({pointer.x, pointer.y, 0});
  const float reach = camera->farClipPlane - camera->nearClipPlane;
  auto hit = physics->raycast(ray.origin, ray.direction, reach, mask, triggers);
  if (!hit) return nullptr;
  RigidBody* body = hit->collider->attachedRigidbody();
  return body ? &body->object() : &hit->collider->object();
}

void PointerHover::send(Object& target, bool enter) {
  if (target.destroying() || !target.activeInHierarchy()) return;
  std::vector<Component*> listeners;
  // Copied first, so a hook that adds components does not disturb the loop.
  for (auto& c : target.components()) listeners.push_back(c.get());
  Ref<Object> keep(target);
  for (Component* c : listeners) {
    if (!keep || c->destroying() || !c->isActiveAndEnabled()) continue;
    const Hooks& h = c->type().hooks;
    if (auto hook = enter ? h.onPointerEnter : h.onPointerExit) hook(c);
  }
}

}  // namespace mc

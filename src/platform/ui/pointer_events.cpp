/*
 * Collects pointer events and hands them, in the order queued, to the hooks of each target's
 * components. Events whose target is gone or inactive at delivery are dropped, not kept for later.
 */
#include "platform/ui/pointer_events.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

PointerEvents& PointerEvents::of(World& world) {
  return world.system<PointerEvents>();
}

void PointerEvents::queue(Object& target, Kind kind) {
  queue_.push_back({Ref<Object>(target), kind});
}

void PointerEvents::queueClick(Object& target) {
  queue(target, Kind::Down);
  queue(target, Kind::Up);
  queue(target, Kind::Click);
}

void PointerEvents::sampleInput() {
  // Taking the whole queue first means that events queued by a hook wait for the next call.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) {
    Object* o = e.target.get();
    if (!o || !o->activeInHierarchy()) continue;
    // A hook may change the component list, so the loop walks a snapshot of it.
    std::vector<Component*> targets;
    for (auto& c : o->components()) targets.push_back(c.get());
    Ref<Object> keep(o);
    for (Component* c : targets) {
      if (!keep || c->destroying() || !c->isActiveAndEnabled()) continue;
      const Hooks& h = c->type().hooks;
      auto hook = e.kind == Kind::Down ? h.onPointerDown
                  : e.kind == Kind::Up ? h.onPointerUp
                                       : h.onPointerClick;
      if (hook) hook(c);
    }
  }
}

}  // namespace mc

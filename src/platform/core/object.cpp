#include "platform/core/object.h"

#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children are owned by the world, not by their parent; only the links go.
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
  transform_.children_.clear();
  if (transform_.parent_) {
    std::erase(transform_.parent_->children_, &transform_);
    // Observers still watching this subtree no longer make the ancestors walk down to it.
    transform_.parent_->countObservers(-transform_.observedBelow_);
  }
}

void Object::setTag(std::string tag) {
  if (tag == tag_) return;
  world_.unregisterTag(*this);
  tag_ = std::move(tag);
  world_.registerTag(*this);
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  if (!committed_ || destroying_) return;
  Object* p = parent();
  refreshActive(!p || p->activeInHierarchy_);
}

void Object::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroying_;
  if (now == activeInHierarchy_) return;
  World::HookWalk walk(world_);
  activeInHierarchy_ = now;
  if (now)
    world_.activate(*this);
  else
    world_.deactivate(*this);
  // A copy: hooks may reparent children while we walk. One moved away meanwhile was refreshed
  // under its new parent when it moved, so it is left as that move left it.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children)
    if (child->parent() == &transform_) child->object().refreshActive(activeInHierarchy_);
}

Object* Object::parent() const {
  return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

std::string Object::path() const {
  const Object* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

Component& Object::addComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  Component& ref = *c;
  ref.object_ = this;
  ref.type_ = &type;
  ref.time_ = &world_.time_;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  if (destroying_) {
    // Freed with its object at the end of this destruction: it never wakes or starts.
    ref.destroying_ = true;
    ref.markDestroyed();
    world_.log().warning("Component " + type.name + " added to " + name_ +
                         " while it is destroyed: it goes with the object");
    return ref;
  }
  if (committed_) {
    world_.attach(ref);
    if (activeInHierarchy_) {
      World::HookWalk walk(world_);
      ref.awoken_ = true;
      if (type.hooks.awake) type.hooks.awake(&ref);
      if (ref.enabled_ && activeInHierarchy_) world_.enableComponent(ref);
    }
  }
  return ref;
}

Component* Object::getComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroying_ && type.isInstance(c.get())) return c.get();
  return nullptr;
}

}  // namespace mc

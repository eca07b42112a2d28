#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace mc {

class World;
class TypeInfo;

// A scene object: name, tag, layer, activation, a transform and its components.
// Created and destroyed only through the World.
class Object : public Lifetime {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  uint64_t id() const { return sequence_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Transform observers hear of it: what the object collides with follows its layer.
  void setLayer(int layer) {
    layer_ = layer;
    transform_.notifySelf();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const;
  // Object path from the root, names separated by '/'.
  std::string path() const;

  // Adds a component; on an active committed object it wakes and enables at once.
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(T::staticType()));
  }
  Component& addComponent(const TypeInfo& type);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added to or removed from components(), so a caller may keep
  // what it found there until then.
  uint64_t componentsVersion() const { return componentsVersion_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(const TypeInfo& type) const;

  // Keeps this root object (and its children) alive across scene loads.
  void surviveSceneLoads() { surviveLoads_ = true; }
  bool survivesSceneLoads() const { return surviveLoads_; }
  bool isTemplate() const { return isTemplate_; }
  bool destroying() const { return destroying_; }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class TemplateLibrary;
  void refreshActive(bool parentActive);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the world commits the object
  bool committed_ = false;
  bool isTemplate_ = false;
  bool surviveLoads_ = false;
  bool destroying_ = false;
  uint64_t sequence_ = 0;
  uint32_t tagSlot_ = UINT32_MAX;  // where it stands in the world's list of its tag
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
};

template <class T>
T* Object::getComponent() const {
  for (auto& c : components_)
    if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && committed_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && committed_) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->object().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace mc

#include "platform/core/component_inl.h"

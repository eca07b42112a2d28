#pragma once

#include <unordered_map>

namespace mc {

class Object;
class Component;

// Maps originals to their copies while a tree is copied; references leaving the tree stay.
class CopyMap {
 public:
  void add(const Object* from, Object* to) { objects_[from] = to; }
  void add(const Component* from, Component* to) { components_[from] = to; }

  Object* map(Object* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  Component* map(Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace mc

#pragma once

// Template members of Component that need the full Object; included by object.h.

namespace mc {

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

}  // namespace mc

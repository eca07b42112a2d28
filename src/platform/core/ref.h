#pragma once

#include <cassert>
#include <memory>

namespace mc {

// Shared liveness flag of an object or component; outlives its owner so weak references can
// ask whether the target still exists.
struct Life {
  bool alive = true;
};

// Base of everything a Ref<T> can point at.
class Lifetime {
 public:
  const std::shared_ptr<Life>& life() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void markDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// Non-owning reference that tests false once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? target->life() : nullptr;
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Debug and asan builds stop on a reference followed without testing it first.
  T* operator->() const {
    T* target = get();
    assert(target && "Ref followed to a destroyed or missing target: test it first");
    return target;
  }
  T& operator*() const { return *operator->(); }

  // Raw identity, also for destroyed targets (used when copying templates).
  T* raw() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace mc

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scheduler.h"

namespace mc {

class Object;
class Transform;
class TypeInfo;
class World;
struct Time;
class Log;
struct MethodInfo;
template <class T>
class TypeBuilder;
namespace detail {
template <class T>
struct HookCheck;
}

// Identifies a running routine; stale handles are ignored.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Base of every behaviour. A class takes part in a moment only if it defines the public,
// non-virtual hook of that name (awake, onEnable, start, fixedUpdate, update, lateUpdate, ...).
class Component : public Lifetime {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& name() const;
  // Inline: a component reading the frame time every update pays one load.
  const Time& time() const { return *time_; }
  Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // Set from the moment its destruction takes effect.
  bool destroying() const { return destroying_; }

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Scheduled calls in scaled time, by registered method name (an unknown name is an error at
  // once, with the class and name) or by member pointer (`invoke(&Foo::Fire, 2)`).
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  template <class T>
  void invoke(void (T::*method)(), float delay);
  template <class T>
  void invokeRepeating(void (T::*method)(), float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  template <class T>
  void cancelInvoke(void (T::*method)());
  bool isInvoking() const;
  bool isInvoking(std::string_view method) const;
  template <class T>
  bool isInvoking(void (T::*method)()) const;

  // Routines: run at once up to their first wait; stopped when the object is deactivated or
  // destroyed.
  RoutineHandle startRoutine(Routine routine);
  // Starts a registered method that returns a routine (or just calls a plain method).
  RoutineHandle startRoutine(std::string_view method, const Arg& arg = {});
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Calls a registered method by name; false if there is none or the argument does not fit.
  bool call(std::string_view method, const Arg& arg = {});
  // Calls a method of this component's class; one that returns a routine starts it.
  bool call(const MethodInfo& method, const Arg& arg = {});

 private:
  // A negative rate: runs once.
  void schedule(const CallTarget& what, float delay, float rate);
  template <class T>
  CallTarget memberTarget(void (T::*method)()) const {
    // The pointer is applied to this component: it must be of that class (empty otherwise).
    if (!dynamic_cast<const T*>(this)) return {};
    return {nullptr, &MemberKey::call<T>, MemberKey::of(method)};
  }
  Scheduler& scheduler() const;
  // Logs why and returns true when a routine may not start now.
  bool refusesRoutines() const;
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  const Time* time_ = nullptr;  // the world's clocks
  uint64_t sequence_ = 0;       // creation order
  int64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  bool retiring_ = false;  // its destruction has begun: the disable hook runs
  bool destroying_ = false;
};

template <class T>
void Component::invoke(void (T::*method)(), float delay) {
  static_assert(std::is_base_of_v<Component, T>);
  schedule(memberTarget(method), delay, -1);
}

template <class T>
void Component::invokeRepeating(void (T::*method)(), float delay, float rate) {
  static_assert(std::is_base_of_v<Component, T>);
  schedule(memberTarget(method), delay, rate < 0 ? 0 : rate);
}

template <class T>
void Component::cancelInvoke(void (T::*method)()) {
  scheduler().cancel(*this, MemberKey::of(method));
}

template <class T>
bool Component::isInvoking(void (T::*method)()) const {
  return scheduler().isScheduled(*this, MemberKey::of(method));
}

}  // namespace mc

// Inside a component class declaration: `class Foo : public Component { MC_COMPONENT(Foo) ... };`
#define MC_COMPONENT(T)                         \
 public:                                        \
  static const ::mc::TypeInfo& staticType();    \
  static void reflect(::mc::TypeBuilder<T>& t); \
  template <class>                              \
  friend struct ::mc::detail::HookCheck;        \
                                                \
 private:

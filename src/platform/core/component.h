#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace mc {

class Object;
class Transform;
class TypeInfo;
class World;
struct Time;
class Log;
template <class T>
class TypeBuilder;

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
  const Time& time() const;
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

  // Scheduled calls by registered method name, in scaled time.
  void invoke(std::string_view method, float delay);
  void invokeRepeating(std::string_view method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking() const;
  bool isInvoking(std::string_view method) const;

  // Routines: run at once up to their first wait; stopped when the object is deactivated or
  // destroyed.
  RoutineHandle startRoutine(Routine routine);
  // Starts a registered method that returns a routine (or just calls a plain method).
  RoutineHandle startRoutine(std::string_view method, const Arg& arg = {});
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Calls a registered method by name; false if there is none or the argument does not fit.
  bool call(std::string_view method, const Arg& arg = {});

 private:
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t sequence_ = 0;  // creation order
  int64_t createdFrame_ = 0;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroying_ = false;
};

}  // namespace mc

// Inside a component class declaration: `class Foo : public Component { MC_COMPONENT(Foo) ... };`
#define MC_COMPONENT(T)                         \
 public:                                        \
  static const ::mc::TypeInfo& staticType();    \
  static void reflect(::mc::TypeBuilder<T>& t); \
                                                \
 private:

/*
 * Connects a component to its object and world: enabling, scheduled calls, routines and calls by
 * method name. Names are resolved through the component's type, then the work goes to the world's
 * scheduler or routine list. Each way of starting a routine first passes refusesRoutines.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}
const std::string& Component::name() const {
  return object_->name();
}
Log& Component::log() const {
  return world().log();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Without an awoken component on a committed, active object just the flag changes, and no hook
  // runs here.
  if (!object_->committed_ || !object_->activeInHierarchy() || !awoken_) return;
  World::HookWalk walk(world());
  if (enabled)
    world().enableComponent(*this);
  else
    world().disableComponent(*this);
}

namespace {
// Between frames, "the next frame" is the one about to run.
int64_t nextFrame(const Time& t) {
  // With frameCount 10 this gives 11 during a frame and 10 between frames.
  return t.frameCount + (t.inFrame ? 1 : 0);
}
}  // namespace

Scheduler& Component::scheduler() const {
  return world().scheduler_;
}

void Component::schedule(const CallTarget& what, float delay, float rate) {
  // Both are null when memberTarget found that this component is not of the pointer's class.
  if (!what.method && !what.member) {
    log().error("Scheduled call by member pointer not of class " + type_->name + " on " +
                object_->name());
    return;
  }
  const Time& t = world().time();
  scheduler().schedule(*this, what, t.time + Time::seconds(delay),
                       rate < 0 ? -1.0 : Time::seconds(rate), nextFrame(t));
}

void Component::invoke(std::string_view method, float delay) {
  // Looked up with an empty argument, so a method that cannot be called without one is reported
  // now and not when the call falls due.
  const MethodInfo* m = type_->method(method, Arg{});
  if (!m)
    return log().error("Scheduled call " + std::string(method) + " not found on " + type_->name);
  schedule({m, nullptr, {}}, delay, -1);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  const MethodInfo* m = type_->method(method, Arg{});
  if (!m)
    return log().error("Scheduled call " + std::string(method) + " not found on " + type_->name);
  // A negative rate is raised to 0, since schedule() takes a negative one as "run once".
  schedule({m, nullptr, {}}, delay, std::max(0.0f, rate));
}

void Component::cancelInvoke() {
  scheduler().cancel(*this);
}
void Component::cancelInvoke(std::string_view method) {
  scheduler().cancel(*this, method);
}
bool Component::isInvoking() const {
  return scheduler().isScheduled(*this);
}
bool Component::isInvoking(std::string_view method) const {
  return scheduler().isScheduled(*this, method);
}

bool Component::refusesRoutines() const {
  // Destruction and the world's teardown run disable hooks before anything is marked inactive.
  if (destroying_ || retiring_ || object_->destroying_) {
    log().warning("Routine not started: " + object_->name() + " is being destroyed");
    return true;
  }
  if (!object_->activeInHierarchy()) {
    log().warning("Routine not started: " + object_->name() + " is inactive");
    return true;
  }
  return false;
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (refusesRoutines()) return {};
  return {world().routines_.start(*this, std::move(routine))};
}

RoutineHandle Component::startRoutine(std::string_view method, const Arg& arg) {
  const MethodInfo* m = type_->method(method, arg);
  if (!m) {
    // The second lookup leaves out the argument: if it finds the method, the message blames the
    // argument and not the name.
    log().error("Routine " + std::string(method) + " not found on " + type_->name +
                (type_->method(method) ? " for the argument " + formatArg(arg) : ""));
    return {};
  }
  Routine routine;
  // Tested before the call, so that a refused start does not run the method. The startRoutine
  // below tests again, which covers a call that itself deactivated the object.
  if (refusesRoutines()) return {};
  if (!m->call(this, arg, &routine)) return {};
  return startRoutine(std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  if (handle) world().routines_.stop(handle.id);
}

void Component::stopAllRoutines() {
  world().routines_.stopAll(*this);
}

bool Component::call(std::string_view method, const Arg& arg) {
  const MethodInfo* m = type_->method(method, arg);
  return m && call(*m, arg);
}

bool Component::call(const MethodInfo& m, const Arg& arg) {
  if (!m.returnsRoutine) return m.call(this, arg, nullptr);
  // True although nothing ran: the reason is already logged, and false would tell the caller that
  // the method did not fit.
  if (refusesRoutines()) return true;
  Routine routine;
  if (m.call(this, arg, &routine)) startRoutine(std::move(routine));
  return true;
}

}  // namespace mc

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
const Time& Component::time() const {
  return world().time();
}
Log& Component::log() const {
  return world().log();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!object_->committed_ || !object_->activeInHierarchy() || !awoken_) return;
  if (enabled)
    world().enableComponent(*this);
  else
    world().disableComponent(*this);
}

namespace {
// Between frames, "the next frame" is the one about to run.
int64_t nextFrame(const Time& t) {
  return t.frameCount + (t.inFrame ? 1 : 0);
}
}  // namespace

void Component::invoke(std::string_view method, float delay) {
  const Time& t = world().time();
  world().scheduler_.schedule(*this, method, t.time + Time::seconds(delay), -1, nextFrame(t));
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  const Time& t = world().time();
  world().scheduler_.schedule(*this, method, t.time + Time::seconds(delay),
                              Time::seconds(std::max(0.0f, rate)), nextFrame(t));
}

void Component::cancelInvoke() {
  world().scheduler_.cancel(*this);
}
void Component::cancelInvoke(std::string_view method) {
  world().scheduler_.cancel(*this, method);
}
bool Component::isInvoking() const {
  return world().scheduler_.isScheduled(*this);
}
bool Component::isInvoking(std::string_view method) const {
  return world().scheduler_.isScheduled(*this, method);
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy() || destroying_) {
    log().warning("Routine not started: " + object_->name() + " is inactive");
    return {};
  }
  return {world().routines_.start(*this, std::move(routine))};
}

RoutineHandle Component::startRoutine(std::string_view method, const Arg& arg) {
  const MethodInfo* m = type_->method(method);
  if (!m) {
    log().error("Routine " + std::string(method) + " not found on " + type_->name);
    return {};
  }
  Routine routine;
  if (!object_->activeInHierarchy() || destroying_) {
    log().warning("Routine not started: " + object_->name() + " is inactive");
    return {};
  }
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
  const MethodInfo* m = type_->method(method);
  if (!m) return false;
  if (m->returnsRoutine) {
    startRoutine(method, arg);
    return true;
  }
  return m->call(this, arg, nullptr);
}

}  // namespace mc

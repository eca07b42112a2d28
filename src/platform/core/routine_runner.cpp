#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace mc {

using Kind = RoutineWait::Kind;

RoutineRunner::~RoutineRunner() {
  for (auto& s : slots_)
    if (s->handle) s->handle.destroy();
}

RoutineRunner::Slot* RoutineRunner::find(uint64_t id) {
  for (auto& s : slots_)
    if (s->id == id) return s.get();
  return nullptr;
}

const RoutineRunner::Slot* RoutineRunner::find(uint64_t id) const {
  for (auto& s : slots_)
    if (s->id == id) return s.get();
  return nullptr;
}

uint64_t RoutineRunner::add(Component& owner, Routine::Handle handle, uint64_t parent) {
  auto slot = std::make_unique<Slot>();
  slot->id = nextId_++;
  slot->owner = &owner;
  slot->ownerLife = owner.life();
  slot->handle = handle;
  slot->parent = parent;
  uint64_t id = slot->id;
  slots_.push_back(std::move(slot));
  return id;
}

uint64_t RoutineRunner::start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  uint64_t id = add(owner, routine.release(), 0);
  step(id);
  const Slot* s = find(id);
  return s && !s->finished ? id : 0;
}

// Resumes one routine and arms its next wait; a child routine runs at once inside it.
void RoutineRunner::step(uint64_t id) {
  Slot* s = find(id);
  if (!s || s->finished || !s->handle) return;
  s->running = true;
  s->handle.resume();
  s = find(id);  // slots may have been added meanwhile
  s->running = false;
  if (s->stopRequested || s->handle.done()) return finish(*s);
  s->wait = std::move(s->handle.promise().wait);
  s->handle.promise().wait = {};
  arm(*s);
  if (s->wait.kind == Kind::Child) {
    auto childHandle = Routine::Handle::from_address(s->wait.child.address());
    Component* owner = s->owner;
    uint64_t childId = add(*owner, childHandle, id);
    find(id)->child = childId;
    step(childId);
  }
}

void RoutineRunner::arm(Slot& s) {
  s.readyFrame = time_.frameCount + (time_.inFrame ? 1 : 0);
  if (s.wait.kind == Kind::ScaledSeconds) s.resumeAt = time_.time + s.wait.seconds;
  if (s.wait.kind == Kind::RealSeconds) s.resumeAt = time_.unscaledTime + s.wait.seconds;
  if (s.wait.kind == Kind::EndOfFrame) s.readyFrame = time_.frameCount;
}

bool RoutineRunner::ready(const Slot& s) const {
  if (s.finished || s.running || time_.frameCount < s.readyFrame) return false;
  switch (s.wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return true;
    case Kind::ScaledSeconds:
      return Time::reached(time_.time, s.resumeAt);
    case Kind::RealSeconds:
      return Time::reached(time_.unscaledTime, s.resumeAt);
    case Kind::Until:
      return !s.wait.until || s.wait.until();
    case Kind::Child: {
      const Slot* c = find(s.child);
      return !c || c->finished;
    }
    case Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineRunner::finish(Slot& s) {
  if (s.running) {
    s.stopRequested = true;  // destroyed when it next suspends
    return;
  }
  s.finished = true;
  if (s.handle) s.handle.destroy();
  s.handle = {};
  if (s.child) stop(s.child);
}

void RoutineRunner::stop(uint64_t id) {
  if (Slot* s = find(id)) finish(*s);
}

void RoutineRunner::stopAll(const Component& owner) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->owner == &owner) finish(*slots_[i]);
}

void RoutineRunner::stopAll(const Object& object) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->ownerLife->alive && &slots_[i]->owner->object() == &object) finish(*slots_[i]);
}

bool RoutineRunner::running(uint64_t id) const {
  const Slot* s = find(id);
  return s && !s->finished;
}

void RoutineRunner::resumeDue() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = *slots_[i];
    if (!s.ownerLife->alive) finish(s);
    if (s.wait.kind != Kind::EndOfFrame && ready(s)) step(s.id);
  }
  purge();
}

void RoutineRunner::resumeEndOfFrame() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = *slots_[i];
    if (s.wait.kind == Kind::EndOfFrame && !s.finished && !s.running &&
        time_.frameCount >= s.readyFrame && s.ownerLife->alive)
      step(s.id);
  }
  purge();
}

void RoutineRunner::purge() {
  std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->finished; });
}

}  // namespace mc

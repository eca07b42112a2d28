/*
 * Drives coroutines for components: each gets a slot, runs until it suspends, and is resumed by a
 * later pass once its wait is over. A new routine goes through add and step, and step then moves
 * the wait out of the promise and arms it. Slots ended by finish stay in live_ until purge runs at
 * the end of a pass, so code further up the call stack can still hold a reference to one. Other
 * code refers to routines by id and looks them up again after anything that may have ended them.
 */
#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace mc {

using Kind = RoutineWait::Kind;

RoutineRunner::~RoutineRunner() {
  // A coroutine handle does not free its frame, so frames still suspended are destroyed here;
  // finish has already cleared the handles of ended ones.
  for (auto& s : live_)
    if (s->handle) s->handle.destroy();
}

// The low 32 bits pick the table entry, and the whole id must then match. Id 0 means "no routine"
// and finds nothing, because generations are incremented before first use.
RoutineRunner::Slot* RoutineRunner::find(uint64_t id) {
  const uint64_t index = id & 0xffffffffu;
  if (index >= table_.size()) return nullptr;
  Slot* s = table_[index];
  return s && s->id == id ? s : nullptr;
}

const RoutineRunner::Slot* RoutineRunner::find(uint64_t id) const {
  return const_cast<RoutineRunner*>(this)->find(id);
}

uint64_t RoutineRunner::add(Component& owner, Routine::Handle handle, uint64_t parent) {
  uint32_t index;
  if (!freeIndices_.empty()) {
    index = freeIndices_.back();
    freeIndices_.pop_back();
  } else {
    index = static_cast<uint32_t>(table_.size());
    table_.push_back(nullptr);
    generations_.push_back(0);
  }
  auto slot = std::make_unique<Slot>();
  // The first routine in index 0 gets id (1 << 32) | 0 = 4294967296; the next one to reuse that
  // index gets 8589934592, so the old id no longer matches.
  slot->id = (static_cast<uint64_t>(++generations_[index]) << 32) | index;
  slot->owner = &owner;
  slot->ownerLife = owner.life();
  slot->handle = handle;
  slot->parent = parent;
  table_[index] = slot.get();
  owned_[&owner].push_back(slot->id);
  const uint64_t id = slot->id;
  live_.push_back(std::move(slot));
  return id;
}

uint64_t RoutineRunner::start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  uint64_t id = add(owner, routine.release(), 0);
  step(id);
  // Looked up again because the first step may already have ended the routine, in which case the
  // caller gets 0.
  const Slot* s = find(id);
  return s && !s->finished ? id : 0;
}

// Resumes one routine and arms its next wait; a child routine runs at once inside it, and a
// child that ends resumes its parent at once.
void RoutineRunner::step(uint64_t id) {
  Slot* s = find(id);
  if (!s || s->finished || !s->handle) return;
  // While this is set, finish only records a stop request, since a coroutine must not be destroyed
  // while it is executing.
  s->running = true;
  s->handle.resume();
  s->running = false;  // slots live behind stable pointers: s survives routines started meanwhile
  if (s->stopRequested || s->handle.done()) {
    const bool ended = !s->stopRequested;
    // Read before finish, along with the reason for ending: only a child that ran to its end
    // resumes the parent here. After a stopped child, the parent waits until ready sees the child
    // finished.
    const uint64_t parent = s->parent;
    finish(*s);
    if (!ended || !parent) return;
    const Slot* p = find(parent);
    if (p && !p->finished && !p->running && p->wait.kind == Kind::Child && p->child == id)
      step(parent);
    return;
  }
  s->wait = std::move(s->handle.promise().wait);
  s->handle.promise().wait = {};
  arm(*s);
  if (s->wait.kind == Kind::Child) {
    auto childHandle = Routine::Handle::from_address(s->wait.child.address());
    const uint64_t childId = add(*s->owner, childHandle, id);
    // Set before the child's first step, because a child that ends in that step compares its id
    // with this field to find its waiting parent.
    s->child = childId;
    step(childId);
  }
}

void RoutineRunner::arm(Slot& s) {
  // Inside a frame the earliest resume is the next frame, even for a wait of zero seconds. An
  // end-of-frame wait overrides this below, so the current frame's end can still serve it.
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
      // A purged child is no longer found, which counts as finished just like a slot still marked
      // so.
      const Slot* c = find(s.child);
      return !c || c->finished;
    }
    // Left to resumeEndOfFrame, which makes its own checks.
    case Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineRunner::finish(Slot& s) {
  if (s.finished) return;
  if (s.running) {
    s.stopRequested = true;  // destroyed when it next suspends
    return;
  }
  // Marked before the frame is destroyed: destructors of its locals may call stop on this same
  // routine, and that call must return early.
  s.finished = true;
  if (s.handle) s.handle.destroy();
  s.handle = {};
  if (s.child) stop(s.child);
}

void RoutineRunner::stop(uint64_t id) {
  if (Slot* s = find(id)) finish(*s);
}

void RoutineRunner::stopAll(const Component& owner) {
  auto it = owned_.find(&owner);
  if (it == owned_.end()) return;
  const std::vector<uint64_t> ids = it->second;  // finishing may stop children of other owners
  for (uint64_t id : ids) stop(id);
}

void RoutineRunner::stopAll(const Object& object) {
  for (size_t i = 0; i < object.components().size(); ++i) stopAll(*object.components()[i]);
}

void RoutineRunner::stopEverything() {
  // By index: a frame's locals may start routines as they go; those end here too.
  for (size_t i = 0; i < live_.size(); ++i) finish(*live_[i]);
  purge();
}

bool RoutineRunner::running(uint64_t id) const {
  const Slot* s = find(id);
  return s && !s->finished;
}

void RoutineRunner::resumeDue() {
  // By index: routines started meanwhile are appended and wait for the next frame.
  for (size_t i = 0; i < live_.size(); ++i) {
    Slot& s = *live_[i];
    // A routine whose owner has died is ended whatever it waits for; ready then rejects it, so it
    // is not stepped.
    if (!s.ownerLife->alive) finish(s);
    if (s.wait.kind != Kind::EndOfFrame && ready(s)) step(s.id);
  }
  purge();
}

void RoutineRunner::resumeEndOfFrame() {
  for (size_t i = 0; i < live_.size(); ++i) {
    Slot& s = *live_[i];
    if (s.wait.kind == Kind::EndOfFrame && !s.finished && !s.running &&
        time_.frameCount >= s.readyFrame && s.ownerLife->alive)
      step(s.id);
  }
  purge();
}

// Compacts live_ in place and keeps start order: with A, C live and B finished between them, C
// moves to position 1 and the size becomes 2. Must not run while a pass is iterating over live_.
void RoutineRunner::purge() {
  size_t kept = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]->finished) {
      if (kept != i) live_[kept] = std::move(live_[i]);
      ++kept;
      continue;
    }
    Slot& s = *live_[i];
    const uint32_t index = static_cast<uint32_t>(s.id & 0xffffffffu);
    table_[index] = nullptr;
    freeIndices_.push_back(index);
    // The owner may be dead by now; its pointer serves only as a map key and is not dereferenced.
    if (auto it = owned_.find(s.owner); it != owned_.end()) {
      std::erase(it->second, s.id);
      if (it->second.empty()) owned_.erase(it);
    }
  }
  live_.resize(kept);
}

}  // namespace mc

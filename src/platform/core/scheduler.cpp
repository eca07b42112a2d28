#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"

namespace mc {

namespace {
// Min-heap order: earlier due first, then earlier scheduled.
bool before(const auto& a, const auto& b) {
  return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
}
}  // namespace

void Scheduler::push(const Entry& e) {
  heap_.push_back(e);
  size_t i = heap_.size() - 1;
  while (i > 0) {
    const size_t parent = (i - 1) / 2;
    if (!before(heap_[i], heap_[parent])) break;
    std::swap(heap_[i], heap_[parent]);
    i = parent;
  }
}

void Scheduler::siftDown(size_t i) {
  const size_t n = heap_.size();
  const Entry e = heap_[i];
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && before(heap_[child + 1], heap_[child])) ++child;
    if (!before(heap_[child], e)) break;
    heap_[i] = heap_[child];
    i = child;
  }
  heap_[i] = e;
}

Scheduler::Entry Scheduler::pop() {
  Entry top = heap_.front();
  heap_.front() = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) siftDown(0);
  return top;
}

void Scheduler::schedule(Component& target, const CallTarget& what, double due, double repeatRate,
                         int64_t readyFrame) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& c = calls_[slot];
  c.target = &target;
  c.life = target.life();
  c.what = what;
  c.due = due;
  c.repeatRate = repeatRate;
  c.readyFrame = readyFrame;
  c.sequence = nextSequence_++;
  c.live = true;
  byTarget_[&target].push_back(slot);
  push({due, c.sequence, slot, c.generation});
}

void Scheduler::release(uint32_t slot) {
  Call& c = calls_[slot];
  if (auto it = byTarget_.find(c.target); it != byTarget_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) byTarget_.erase(it);
  }
  c.live = false;
  ++c.generation;
  c.life.reset();
  free_.push_back(slot);
}

template <class Match>
void Scheduler::cancelWhere(const Component& target, Match match) {
  auto it = byTarget_.find(&target);
  if (it == byTarget_.end()) return;
  std::vector<uint32_t> slots = it->second;
  for (uint32_t slot : slots)
    if (match(calls_[slot].what)) {
      release(slot);
      ++stale_;  // its heap entry stays until it surfaces or the heap is rebuilt
    }
  // Many cancelled calls far in the future: rebuild the heap without them.
  if (stale_ > 64 && stale_ * 2 > heap_.size()) {
    std::erase_if(heap_, [&](const Entry& e) {
      return !calls_[e.slot].live || calls_[e.slot].generation != e.generation;
    });
    std::make_heap(heap_.begin(), heap_.end(),
                   [](const Entry& a, const Entry& b) { return before(b, a); });
    stale_ = 0;
  }
}

template <class Match>
bool Scheduler::anyWhere(const Component& target, Match match) const {
  auto it = byTarget_.find(&target);
  if (it == byTarget_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t slot) {
    return calls_[slot].life->alive && match(calls_[slot].what);
  });
}

void Scheduler::cancel(const Component& target) {
  cancelWhere(target, [](const CallTarget&) { return true; });
}
void Scheduler::cancel(const Component& target, std::string_view method) {
  cancelWhere(target, [&](const CallTarget& w) { return w.method && w.method->name == method; });
}
void Scheduler::cancel(const Component& target, const MemberKey& member) {
  cancelWhere(target, [&](const CallTarget& w) { return w.member && w.key == member; });
}
bool Scheduler::isScheduled(const Component& target) const {
  return anyWhere(target, [](const CallTarget&) { return true; });
}
bool Scheduler::isScheduled(const Component& target, std::string_view method) const {
  return anyWhere(target,
                  [&](const CallTarget& w) { return w.method && w.method->name == method; });
}
bool Scheduler::isScheduled(const Component& target, const MemberKey& member) const {
  return anyWhere(target, [&](const CallTarget& w) { return w.member && w.key == member; });
}

void Scheduler::runDue(double now, int64_t frame) {
  deferred_.clear();
  while (!heap_.empty()) {
    Entry& top = heap_.front();
    const Call& head = calls_[top.slot];
    if (!head.live || head.generation != top.generation) {
      pop();
      if (stale_ > 0) --stale_;
      continue;
    }
    if (!Time::reached(now, top.due)) break;
    if (head.readyFrame > frame) {
      deferred_.push_back(pop());
      continue;
    }
    // Copied out: the call may schedule more and move the slots.
    const uint32_t slot = top.slot;
    Component* target = head.target;
    const CallTarget what = head.what;
    Call& c = calls_[slot];
    if (c.repeatRate >= 0) {
      // Stays in the heap with its next due time: one sift instead of a pop and a push.
      c.due += c.repeatRate;
      if (c.repeatRate <= 0) c.readyFrame = frame + 1;  // a zero rate runs once a frame
      top.due = c.due;
      siftDown(0);
    } else {
      pop();
      release(slot);
    }
    // Destroyed targets never get here: retiring a component cancels its calls.
    if (what.method)
      target->call(*what.method);
    else
      what.member(*target, what.key);
  }
  for (const Entry& e : deferred_) push(e);
}

}  // namespace mc

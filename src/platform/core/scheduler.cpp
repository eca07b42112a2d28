/*
 * Runs component calls when their time comes, merging two sources in order of due time: a binary
 * heap and a list of once-a-frame calls. Both hold small entries that point to slots in calls_ by
 * index and generation. Cancelling releases the slot at once and leaves the entry behind, to be
 * recognised as stale and dropped later. runDue updates a call's bookkeeping before invoking it,
 * because the callee may schedule or cancel calls, including its own.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"

namespace mc {

namespace {
// Min-heap order: earlier due first, then earlier scheduled.
bool before(const auto& a, const auto& b) {
  // The sequence number breaks ties, so calls due at the same time run in the order they were
  // scheduled.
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

// Holds the entry aside, moves smaller children up into the gap, and writes it once at its final
// place. The index must be inside the heap.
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

// The heap must not be empty.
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
  // A reused slot has each field overwritten except generation, which release has already raised.
  Call& c = calls_[slot];
  c.target = &target;
  c.life = target.life();
  c.what = what;
  c.due = due;
  c.repeatRate = repeatRate;
  c.readyFrame = readyFrame;
  c.sequence = nextSequence_++;
  c.live = true;
  c.everyFrame = false;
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
  // Makes entries that still name this slot stale, even after the slot is reused.
  ++c.generation;
  c.life.reset();
  free_.push_back(slot);
}

template <class Match>
void Scheduler::cancelWhere(const Component& target, Match match) {
  auto it = byTarget_.find(&target);
  if (it == byTarget_.end()) return;
  // Copied because release erases from this vector and drops it from the map when it becomes
  // empty.
  std::vector<uint32_t> slots = it->second;
  for (uint32_t slot : slots)
    if (match(calls_[slot].what)) {
      // Only heap entries count towards stale_; the once-a-frame list drops its own on the next
      // walk.
      const bool inHeap = !calls_[slot].everyFrame;
      release(slot);
      if (inHeap) ++stale_;  // its heap entry stays until it surfaces or the heap is rebuilt
    }
  // Many cancelled calls far in the future: rebuild the heap without them.
  if (stale_ > 64 && stale_ * 2 > heap_.size()) {
    // With 65 stale entries, a heap of 129 is rebuilt (130 > 129) but one of 130 is not, which
    // spreads the linear cost over many cancellations.
    std::erase_if(heap_, [&](const Entry& e) { return stale(e); });
    // The standard heap functions put the largest element first, so the comparison is reversed to
    // put the earliest call at the front.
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
  // Matches only calls scheduled by registered method; one scheduled by member pointer needs the
  // MemberKey overload.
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

Scheduler::Entry* Scheduler::nextDue(double now, int64_t frame, size_t& next, size_t& kept,
                                     bool& fromList) {
  Entry* top = nullptr;
  while (!heap_.empty()) {
    if (stale(heap_.front())) {
      pop();
      // The count can be too low: an entry cancelled while in deferred_ misses a rebuild that
      // resets it to 0, so it is checked before the decrement.
      if (stale_ > 0) --stale_;
    } else if (!Time::reached(now, heap_.front().due)) {
      break;
    } else if (calls_[heap_.front().slot].readyFrame > frame) {
      // Set aside so that a call not allowed to run this frame does not block due ones behind it;
      // runDue pushes it back at the end.
      deferred_.push_back(pop());
    } else {
      top = &heap_.front();
      break;
    }
  }
  // Cancelled entries of the list are dropped; ones that already ran this frame are kept.
  while (next < everyFrame_.size()) {
    const Entry& e = everyFrame_[next];
    if (!stale(e) && calls_[e.slot].readyFrame <= frame) break;
    // kept does not pass next, so this write cannot overwrite an entry not yet visited.
    if (!stale(e)) everyFrame_[kept++] = e;
    ++next;
  }
  Entry* listed = next < everyFrame_.size() ? &everyFrame_[next] : nullptr;
  fromList = listed && (!top || before(*listed, *top));
  return fromList ? listed : top;
}

void Scheduler::runDue(double now, int64_t frame) {
  deferred_.clear();
  size_t next = 0, kept = 0;
  bool fromList = false;
  while (Entry* due = nextDue(now, frame, next, kept, fromList)) {
    // Copied out: the call may schedule more and move the slots.
    const Entry entry = *due;
    Call& c = calls_[entry.slot];
    Component* target = c.target;
    const CallTarget what = c.what;
    if (fromList) {
      everyFrame_[kept++] = entry;
      ++next;
      c.readyFrame = frame + 1;
    } else if (c.repeatRate == 0) {
      pop();
      c.everyFrame = true;
      // The entry appended below is still reached by this frame's walk; the later ready frame
      // makes nextDue keep it without running it again.
      c.readyFrame = frame + 1;
      everyFrame_.push_back(entry);
    } else if (c.repeatRate > 0) {
      // Stays in the heap with its next due time: one sift instead of a pop and a push.
      c.due += c.repeatRate;
      due->due = c.due;
      siftDown(0);
    } else {
      pop();
      // Released before it runs, so the method can schedule itself again and isScheduled no longer
      // counts this call.
      release(entry.slot);
    }
    // Destroyed targets never get here: retiring a component cancels its calls.
    if (what.method)
      target->call(*what.method);
    else
      what.member(*target, what.key);
  }
  // The loop ends only when the cursor has passed the whole list, so the first kept entries are
  // exactly the survivors.
  everyFrame_.resize(kept);
  for (const Entry& e : deferred_) push(e);
}

}  // namespace mc

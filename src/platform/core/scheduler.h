#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"

namespace mc {

class Component;
struct MethodInfo;

// The bytes of a member-function pointer: identifies a scheduled call made by member pointer.
struct MemberKey {
  alignas(8) unsigned char bytes[16] = {};
  bool operator==(const MemberKey&) const = default;

  template <class T>
  static MemberKey of(void (T::*method)()) {
    static_assert(sizeof method <= sizeof(bytes));
    MemberKey key;
    std::memcpy(key.bytes, &method, sizeof method);
    return key;
  }
  template <class T>
  static void call(Component& target, const MemberKey& key) {
    void (T::*method)() = nullptr;
    std::memcpy(&method, key.bytes, sizeof method);
    (static_cast<T&>(target).*method)();
  }
};

// What a scheduled call runs: a registered method (resolved when scheduled) or a member pointer.
struct CallTarget {
  const MethodInfo* method = nullptr;
  void (*member)(Component&, const MemberKey&) = nullptr;
  MemberKey key;
};

// Method calls that fall due in scaled time. Due calls wait in a heap by (due time, schedule
// order), so a frame costs only the calls that fall due in it. Once-a-frame calls (a zero rate)
// leave the heap after their first run for a list already in that order, so each costs the
// same per frame however many there are.
class Scheduler {
 public:
  // A call never falls due in the frame it was scheduled in (a zero delay means the next frame).
  // A repeating call keeps its schedule: next due = previous due + rate; a zero rate runs it
  // once a frame.
  void schedule(Component& target, const CallTarget& what, double due, double repeatRate,
                int64_t readyFrame);
  void cancel(const Component& target);
  void cancel(const Component& target, std::string_view method);
  void cancel(const Component& target, const MemberKey& member);
  bool isScheduled(const Component& target) const;
  bool isScheduled(const Component& target, std::string_view method) const;
  bool isScheduled(const Component& target, const MemberKey& member) const;

  // Runs the calls due at `now` in due order, also several of one repeating call when the frame
  // is longer than its rate; calls scheduled meanwhile wait for the next frame.
  void runDue(double now, int64_t frame);

 private:
  struct Call {
    Component* target = nullptr;
    std::shared_ptr<Life> life;
    CallTarget what;
    double due = 0;
    double repeatRate = -1;  // < 0: runs once
    int64_t readyFrame = 0;
    uint64_t sequence = 0;  // schedule order, for calls due at the same time
    uint32_t generation = 0;
    bool live = false;
    bool everyFrame = false;  // in everyFrame_, not in the heap
  };
  struct Entry {
    double due;
    uint64_t sequence;
    uint32_t slot;
    uint32_t generation;
  };
  template <class Match>
  void cancelWhere(const Component& target, Match match);
  template <class Match>
  bool anyWhere(const Component& target, Match match) const;
  void push(const Entry& e);
  Entry pop();
  void siftDown(size_t i);
  void release(uint32_t slot);
  bool stale(const Entry& e) const {
    return !calls_[e.slot].live || calls_[e.slot].generation != e.generation;
  }
  // The next call to run from the heap or the once-a-frame list (cursor `next`, kept entries
  // written back at `kept`), or null when none is due and ready.
  Entry* nextDue(double now, int64_t frame, size_t& next, size_t& kept, bool& fromList);

  std::vector<Call> calls_;  // slots; free ones are listed in free_
  std::vector<uint32_t> free_;
  std::vector<Entry> heap_;  // may hold stale entries of cancelled calls (older generation)
  std::vector<Entry> deferred_;
  // Zero-rate calls that ran once, in (due, schedule order): each joined after every call
  // before it ran, and their due times never move.
  std::vector<Entry> everyFrame_;
  // Looked up, never walked: per-target slots for cancel and isScheduled.
  std::unordered_map<const Component*, std::vector<uint32_t>> byTarget_;
  size_t stale_ = 0;
  uint64_t nextSequence_ = 1;
};

}  // namespace mc

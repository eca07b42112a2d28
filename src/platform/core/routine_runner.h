#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace mc {

class Component;
class Object;
struct Time;

// Owns the running routines and resumes them when their waits are over. Routines are found by
// id through a slot table (the id carries the slot and its generation, so stale ids miss) and
// resumed in start order.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();

  // Runs the routine up to its first wait; returns 0 when it finished at once.
  uint64_t start(Component& owner, Routine routine);
  void stop(uint64_t id);
  void stopAll(const Component& owner);
  void stopAll(const Object& object);
  bool running(uint64_t id) const;
  // The world's teardown: every routine ends, before any component is freed.
  void stopEverything();

  // Frame step 6: routines waiting for time, a frame or a condition.
  void resumeDue();
  // Frame step 10: routines waiting for the end of the frame.
  void resumeEndOfFrame();

 private:
  struct Slot {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    Routine::Handle handle;
    RoutineWait wait;
    double resumeAt = 0;
    int64_t readyFrame = 0;
    uint64_t parent = 0;
    uint64_t child = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
  };

  Slot* find(uint64_t id);
  const Slot* find(uint64_t id) const;
  uint64_t add(Component& owner, Routine::Handle handle, uint64_t parent);
  void step(uint64_t id);
  void arm(Slot& slot);
  bool ready(const Slot& slot) const;
  void finish(Slot& slot);
  void purge();

  const Time& time_;
  std::vector<std::unique_ptr<Slot>> live_;  // in start order; finished ones purged per pass
  std::vector<Slot*> table_;                 // by the id's slot index; null when free
  std::vector<uint32_t> generations_;        // per slot index
  std::vector<uint32_t> freeIndices_;
  // Looked up, never walked: the ids of each owner's routines.
  std::unordered_map<const Component*, std::vector<uint64_t>> owned_;
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <vector>

namespace mc {

class Collider;
class Object;

// Which trigger pairs overlap, and the enter and exit calls that follow from it.
class TriggerTracker {
 public:
  // Overlaps of one step: add every touching pair, then finish to queue the changes.
  void beginStep() { current_.clear(); }
  void addContact(Collider& a, Collider& b);
  void finishStep();
  // Calls the queued enters and exits on the components of both objects.
  void deliver();
  // A collider leaves: pairs it was in exit at once (when `notify`), queued calls are dropped.
  void remove(Collider& c, bool notify);
  bool empty() const { return pairs_.empty() && events_.empty(); }

 private:
  struct Pair {
    uint64_t idA, idB;  // idA < idB
    Collider* a;
    Collider* b;
    bool entered = false;  // its enter has been delivered
    bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
  };
  struct Event {
    Pair pair;
    bool enter;
    bool cancelled = false;
  };
  static void call(const Pair& pair, bool enter);
  static void callOn(Object& receiver, Collider& other, bool enter);

  std::vector<Pair> pairs_;  // sorted
  std::vector<Pair> current_;
  std::vector<Event> events_;
};

}  // namespace mc

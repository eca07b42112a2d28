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
    // Which sides have heard the enter: only they hear the exit. A side's callback may end
    // the pair before the other side hears it.
    bool enteredA = false;
    bool enteredB = false;
    bool entered() const { return enteredA || enteredB; }
    bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB; }
  };
  struct Event {
    Pair pair;
    bool enter;
    bool cancelled = false;
  };
  void enter(const Pair& pair);
  static void exit(const Pair& pair);
  // The pair as it stands now; null once it has been removed.
  Pair* find(const Pair& pair);
  static void callOn(Object& receiver, Collider& other, bool enter);

  std::vector<Pair> pairs_;  // sorted
  std::vector<Pair> current_;
  std::vector<Event> events_;
};

}  // namespace mc

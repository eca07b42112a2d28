#include "platform/physics/trigger_tracker.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/physics/collider.h"

namespace mc {

void TriggerTracker::addContact(Collider& a, Collider& b) {
  if (a.id_ < b.id_)
    current_.push_back({a.id_, b.id_, &a, &b});
  else
    current_.push_back({b.id_, a.id_, &b, &a});
}

void TriggerTracker::finishStep() {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
                 current_.end());
  // Walk both sorted lists: pairs only in the old list exit, pairs only in the new one enter.
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
      if (pairs_[i].entered()) events_.push_back({pairs_[i], false});
      ++i;
    } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
      events_.push_back({current_[j], true});
      ++j;
    } else {
      current_[j].enteredA = pairs_[i].enteredA;
      current_[j].enteredB = pairs_[i].enteredB;
      ++i, ++j;
    }
  }
  pairs_.swap(current_);
}

void TriggerTracker::deliver() {
  // Index walk: calls may remove colliders, which only cancels queued events.
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].cancelled) continue;
    events_[i].cancelled = true;
    const Event e = events_[i];
    if (e.enter)
      enter(e.pair);
    else
      exit(e.pair);
  }
  events_.clear();
}

TriggerTracker::Pair* TriggerTracker::find(const Pair& pair) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), pair);
  return it != pairs_.end() && it->sameAs(pair) ? &*it : nullptr;
}

void TriggerTracker::enter(const Pair& pair) {
  // Looked up again before each side: the first side's callback may remove a collider.
  Pair* p = find(pair);
  if (!p) return;
  p->enteredA = true;
  callOn(pair.a->object(), *pair.b, true);
  if (!(p = find(pair))) return;
  p->enteredB = true;
  callOn(pair.b->object(), *pair.a, true);
}

void TriggerTracker::exit(const Pair& pair) {
  if (pair.enteredA) callOn(pair.a->object(), *pair.b, false);
  if (pair.enteredB) callOn(pair.b->object(), *pair.a, false);
}

void TriggerTracker::remove(Collider& c, bool notify) {
  auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
  std::vector<Pair> exits;  // local: a call below may remove another collider
  for (Event& e : events_) {
    if (e.cancelled || !involves(e.pair)) continue;
    e.cancelled = true;
    if (!e.enter) exits.push_back(e.pair);
  }
  for (const Pair& p : pairs_)
    if (involves(p) && p.entered()) exits.push_back(p);
  std::erase_if(pairs_, involves);
  if (notify)
    for (const Pair& p : exits) exit(p);
}

// Components that are enabled and not being destroyed hear it, also while their object is
// being deactivated (the exit that deactivation causes).
void TriggerTracker::callOn(Object& receiver, Collider& other, bool enter) {
  const auto& components = receiver.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->enabled() || c->destroying()) continue;
    const Hooks& h = c->type().hooks;
    if (auto hook = enter ? h.onTriggerEnter : h.onTriggerExit) hook(c, other);
  }
}

}  // namespace mc

/*
 * Compares the frame's component lists with the flags kept on the objects and describes each
 * disagreement in a line of text. The list pass and the object pass append to the same vector, so
 * list problems come first, and neither pass changes the world. In builds without NDEBUG the frame
 * ends with checkFrame, which prints all the lines to stderr before it asserts, so the whole set
 * can be read and not just the first.
 */
#include <cassert>
#include <cstdio>
#include <iterator>

#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

std::string who(const Component& c) {
  return c.type().name + " on " + c.object().name();
}

}  // namespace

// What the frame's lists promise about the objects, checked in one read-only pass.
std::vector<std::string> World::inconsistencies() const {
  std::vector<std::string> out;
  checkLists(out);
  checkObjects(out);
  return out;
}

void World::checkLists(std::vector<std::string>& out) const {
  // Names and list pointers are matched by position, so a new moment needs an entry at the same
  // place in both arrays.
  const char* moments[] = {"fixed update", "update", "late update", "after-render", "GUI"};
  const MomentLists* lists[] = {&fixedUpdates_, &updates_, &lateUpdates_, &afterRenders_, &guis_};
  for (size_t m = 0; m < std::size(lists); ++m)
    for (size_t i = 0; i < lists[m]->size(); ++i) {
      const std::vector<Component*>& bucket = (*lists[m])[i];
      for (size_t k = 0; k < bucket.size(); ++k) {
        const Component& c = *bucket[k];
        const std::string at = std::string(moments[m]) + " list: " + who(c);
        if (c.destroying_) out.push_back(at + " is destroyed");
        // A bucket's position is its class's type index. runMoment takes the hooks from the first
        // component and passes them the whole bucket, so a stray would run through another class's
        // hooks.
        if (c.type_->index != static_cast<int>(i))
          out.push_back(at + " is in another class's bucket");
        if (!c.started_) out.push_back(at + " never started");
        // Sequences must rise strictly, so a component listed twice in a row is reported as well.
        if (k > 0 && bucket[k - 1]->sequence_ >= c.sequence_)
          out.push_back(at + " is out of creation order");
      }
    }
  for (const Component* c : pendingStarts_)
    if (c->destroying_) out.push_back("start list: " + who(*c) + " is destroyed");
}

void World::checkObjects(std::vector<std::string>& out) const {
  for (const auto& o : objects_) {
    if (o->destroying_) {
      out.push_back("object " + o->name() + " is destroyed but still in the world");
      continue;
    }
    const Object* parent = o->parent();
    if (parent && parent->destroying_)
      out.push_back("object " + o->path() + " outlives its parent");
    // Compares with the parent's stored flag, so one wrong flag high in a tree is not repeated for
    // descendants that agree with it.
    const bool active = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (o->activeInHierarchy_ != active)
      out.push_back(
          "object " + o->path() +
          (active ? " is inactive under an active parent" : " is active under an inactive parent"));
    for (const auto& c : o->components_) {
      if (c->destroying_) continue;
      // All three conditions must hold; the second message appears when any one of them fails
      // while the component still counts as enabled.
      const bool enabled = c->awoken_ && c->enabled_ && o->activeInHierarchy_;
      if (c->activeAndEnabled_ != enabled)
        out.push_back(who(*c) +
                      (enabled ? " is not enabled" : " is enabled on an inactive object"));
    }
  }
}

void World::checkFrame() const {
  const std::vector<std::string> problems = inconsistencies();
  for (const std::string& p : problems) std::fprintf(stderr, "World check: %s\n", p.c_str());
  assert(problems.empty() && "the world's lists disagree with its objects (see World check)");
}

}  // namespace mc

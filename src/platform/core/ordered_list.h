#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mc {

// Items in the order they joined, each removed in O(1): every item keeps its position in the
// member `Slot`, and a removal leaves a hole that a later compaction closes, in order. Readers see
// the list without holes (`items` compacts first); a clear of N items therefore costs O(N), not
// O(N^2) as an erase from the middle would. One list per slot member: an item is in at most one.
template <class T, uint32_t T::*Slot>
class OrderedList {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  void add(T& item) {
    item.*Slot = static_cast<uint32_t>(items_.size());
    items_.push_back(&item);
  }
  // False (and nothing changes) when the item is not in this list.
  bool remove(T& item) {
    const uint32_t slot = item.*Slot;
    if (slot >= items_.size() || items_[slot] != &item) return false;
    items_[slot] = nullptr;
    item.*Slot = kNone;
    // Half holes at most, so walks and memory stay in proportion to the items.
    if (++holes_ * 2 > items_.size()) compact();
    return true;
  }
  const std::vector<T*>& items() const {
    if (holes_) compact();
    return items_;
  }
  size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }

 private:
  void compact() const {
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Slot = static_cast<uint32_t>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  // Compacting is not a change a reader can see, so const readers may do it.
  mutable std::vector<T*> items_;
  mutable size_t holes_ = 0;
};

}  // namespace mc

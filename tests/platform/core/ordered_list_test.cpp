#include "platform/core/ordered_list.h"

#include <gtest/gtest.h>

#include <array>

namespace mc::test {
namespace {

struct Item {
  int id = 0;
  uint32_t slot = UINT32_MAX;
};
using List = OrderedList<Item, &Item::slot>;

std::vector<int> ids(const List& list) {
  std::vector<int> out;
  for (const Item* i : list.items()) out.push_back(i->id);
  return out;
}

TEST(OrderedList, RemovalsKeepTheOrderThroughEveryCompaction) {
  std::array<Item, 12> items;
  List list;
  for (int i = 0; i < 12; ++i) {
    items[i].id = i;
    list.add(items[i]);
  }
  // Odd ones one by one: the holes pass half the list and it compacts on the way.
  for (int i = 1; i < 12; i += 2) EXPECT_TRUE(list.remove(items[i]));
  EXPECT_EQ(ids(list), (std::vector<int>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(list.size(), 6u);
  // A removed item joins again at the end; the rest keep their places.
  list.add(items[3]);
  EXPECT_TRUE(list.remove(items[0]));
  EXPECT_TRUE(list.remove(items[8]));
  EXPECT_EQ(ids(list), (std::vector<int>{2, 4, 6, 10, 3}));
  for (const Item* i : list.items()) EXPECT_EQ(list.items()[i->slot], i);
}

TEST(OrderedList, AnItemNotInTheListIsNotRemoved) {
  Item a{1}, b{2}, other{3};
  List list, elsewhere;
  list.add(a);
  list.add(b);
  elsewhere.add(other);  // slot 0, the same number as a's
  EXPECT_FALSE(list.remove(other));
  EXPECT_TRUE(list.remove(a));
  EXPECT_FALSE(list.remove(a)) << "twice";
  EXPECT_EQ(ids(list), std::vector<int>{2});
  EXPECT_TRUE(list.remove(b));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace mc::test

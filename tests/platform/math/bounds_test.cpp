/*
 * Checks an axis-aligned box given by its centre and half sizes: the derived corners, containment,
 * overlap and growth.
 */
#include "platform/math/bounds.h"

#include <gtest/gtest.h>

namespace mc {
namespace {

TEST(Bounds, FacesCountAsInside) {
  // The second triple is the half size, so x runs from 0 to 2.
  const Bounds b{{1, 0, 0}, {1, 2, 3}};
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.min(), Vector3(0, -2, -3));
  EXPECT_EQ(b.max(), Vector3(2, 2, 3));
  EXPECT_TRUE(b.contains({2, 2, 3}));
  EXPECT_TRUE(b.contains({1, 0, 0}));
  EXPECT_FALSE(b.contains({2.01f, 0, 0}));
  EXPECT_TRUE(b.intersects(Bounds{{3, 0, 0}, {1, 1, 1}}));  // touching
  EXPECT_FALSE(b.intersects(Bounds{{3.5f, 0, 0}, {1, 1, 1}}));
  // Overlaps in x and y, but z ends at 3 and the other starts at 4: one separated axis is enough.
  EXPECT_FALSE(b.intersects(Bounds{{1, 0, 5}, {1, 1, 1}}));
}

TEST(Bounds, EncapsulateGrowsToIncludePoint) {
  Bounds b{{0, 0, 0}, {1, 1, 1}};
  // Only the faces the point lies beyond move: x up to 3 and z down to -2.
  b.encapsulate({3, 0, -2});
  EXPECT_EQ(b.min(), Vector3(-1, -1, -2));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_TRUE(b.contains({3, 0, -2}));
  b.encapsulate({0, 0, 0});
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  b.encapsulate(Bounds{{0, 5, 0}, {1, 1, 1}});
  EXPECT_EQ(b.max(), Vector3(3, 6, 1));
}

}  // namespace
}  // namespace mc

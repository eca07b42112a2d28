/*
 * Checks that random draws stay within their bounds and that a seed fixes the sequence.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace mc {
namespace {

TEST(Random, IntegersComeFromTheHalfOpenRangeAndRealsFromTheClosedOne) {
  Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    sawLow |= v == -2;
    // The upper bound 3 is excluded, so 2 is the highest integer that can come up.
    sawHigh |= v == 2;
    float f = r.range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its lower bound";
  EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // Two seeds may agree on single draws, so one difference in 50 is enough.
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace mc

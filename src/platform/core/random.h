#pragma once

#include <cstdint>

namespace mc {

// Seeded source of the game's random numbers (xoshiro128**), identical on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { setSeed(seed); }

  void setSeed(uint64_t seed);
  // Uniform integer in [min, max); returns min when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform real in [min, max], both ends included.
  float range(float min, float max);
  // Uniform real in [0, 1].
  float value();

 private:
  uint32_t next();
  uint32_t s_[4] = {};
};

}  // namespace mc

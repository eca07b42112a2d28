#pragma once

#include <chrono>

namespace mc {

class TypeInfo;
class WorldSystem;

// Where a frame's time goes, for benchmarks: a world given one times each system's part of every
// frame step and each component class's batch of a moment, and reports them here. Without one
// the frame reads no clock.
class FrameProfile {
 public:
  virtual ~FrameProfile() = default;
  virtual void systemRan(const WorldSystem& system, double seconds) = 0;
  virtual void momentRan(const TypeInfo& type, double seconds) = 0;

  // Seconds on the clock the profile is timed with.
  static double clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace mc

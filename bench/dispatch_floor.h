#pragma once

#include <memory>

namespace mc::bench {

// The floor for the dispatch benchmark: plain virtual calls, each reading the frame time from a
// clock the object points at, as game code reads it. The classes live in dispatch_floor.cpp, out
// of sight of the calling loop, so the compiler cannot remove the virtual call.
struct FrameClock {
  float deltaTime = 1.0f / 60;
};

struct VirtualBase {
  virtual ~VirtualBase() = default;
  virtual void update() = 0;
};

std::unique_ptr<VirtualBase> makeVirtualSpinner(const FrameClock& clock);

}  // namespace mc::bench

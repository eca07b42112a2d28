/*
 * Each object made here keeps a reference to the caller's clock, not a copy, so the clock must
 * outlive all of them.
 */
#include "dispatch_floor.h"

namespace mc::bench {

namespace {
struct VirtualSpinner : VirtualBase {
  explicit VirtualSpinner(const FrameClock& c) : clock(c) {}
  const FrameClock& clock;
  float angle = 0;
  float speed = 90;
  void update() override { angle += speed * clock.deltaTime; }
};
}  // namespace

std::unique_ptr<VirtualBase> makeVirtualSpinner(const FrameClock& clock) {
  return std::make_unique<VirtualSpinner>(clock);
}

}  // namespace mc::bench

#include <algorithm>

#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace mc {

namespace {
// Compensated (Kahan) sum: the clock stays within an ulp of the exact sum of its frame times, so
// 5,000 frames of 1/50 s read 100 s, not 99.999999999997.
void advance(double& clock, double& carry, double dt) {
  const double y = dt - carry;
  const double t = clock + y;
  carry = (t - clock) - y;
  clock = t;
}
}  // namespace

// The frame, in the order every component relies on.
void World::frame(double unscaledDeltaTime) {
  time_.inFrame = true;
  // 1. Clock: the running clocks add the exact frame time, the per-frame values are its floats.
  constexpr double kMaxFrame = 1.0 / 3.0;
  scaledFrame_ = std::min(unscaledDeltaTime, kMaxFrame) * timeScale_;
  time_.unscaledDeltaTime = static_cast<float>(unscaledDeltaTime);
  time_.deltaTime = static_cast<float>(scaledFrame_);
  advance(time_.time, carry_[0], scaledFrame_);
  advance(time_.unscaledTime, carry_[1], unscaledDeltaTime);

  // 2. Input for this frame (pressed-this-frame flags, axes, UI pointer events).
  forEachSystem([&](WorldSystem& s) { s.sampleInput(); });

  // 3. Start for components enabled in an earlier frame.
  runStarts();

  // 4. Physics steps: fixed updates, simulation, trigger callbacks.
  runPhysics();

  // 5. Update.
  runMoment<&Hooks::updateAll>(updates_);

  // 6. Scheduled calls due in scaled time, then routines whose wait is over.
  if (time_.timeScale > 0) scheduler_.runDue(time_.time, time_.frameCount);
  routines_.resumeDue();

  // 7. Animation: state machines, state hooks, root-motion pass, IK pass.
  forEachSystem([&](WorldSystem& s) { s.animate(time_.deltaTime); });

  // 8. Late update.
  runMoment<&Hooks::lateUpdateAll>(lateUpdates_);

  // 9. Render, after-render hooks, GUI pass.
  forEachSystem([&](WorldSystem& s) { s.render(); });
  runMoment<&Hooks::onAfterRenderAll>(afterRenders_);
  runMoment<&Hooks::onGuiAll>(guis_);

  // 10. End of frame: end-of-frame routines, destructions, scene change, frame counter.
  routines_.resumeEndOfFrame();
  processDestroys();
  atFrameEnd_ = true;
  if (clearPending_) clearScene();
  scenes_->applyPending();
  atFrameEnd_ = false;
  forEachSystem([&](WorldSystem& s) { s.endFrame(); });
  prefs_->flush();
  ++time_.frameCount;
  time_.inFrame = false;
#ifndef NDEBUG
  checkFrame();
#endif
}

void World::runPhysics() {
  if (time_.timeScale <= 0) return;
  physicsAccumulator_ += scaledFrame_;
  const float frameDelta = time_.deltaTime;
  const double step = Time::seconds(time_.fixedDeltaTime);
  while (Time::reached(physicsAccumulator_, step)) {
    physicsAccumulator_ -= step;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    forEachSystem([&](WorldSystem& s) { s.beginStep(); });
    runMoment<&Hooks::fixedUpdateAll>(fixedUpdates_);
    forEachSystem([&](WorldSystem& s) { s.simulate(time_.fixedDeltaTime); });
    forEachSystem([&](WorldSystem& s) { s.deliverContacts(); });
    advance(time_.fixedTime, carry_[2], step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

template <Hooks::Batch Hooks::*Hook>
void World::runMoment(std::vector<std::vector<Component*>>& lists) {
  // A bucket only grows during runStarts, never while it is walked here.
  for (auto& bucket : lists) {
    if (bucket.empty()) continue;
    const TypeInfo& type = *bucket.front()->type_;
    if (!profile_) {
      (type.hooks.*Hook)(bucket.data(), bucket.size());
      continue;
    }
    const double start = FrameProfile::clock();
    (type.hooks.*Hook)(bucket.data(), bucket.size());
    profile_->momentRan(type, FrameProfile::clock() - start);
  }
}

}  // namespace mc

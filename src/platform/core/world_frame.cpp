#include <algorithm>

#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace mc {

// The frame, in the order every component relies on.
void World::frame(float unscaledDeltaTime) {
  time_.inFrame = true;
  // 1. Clock.
  time_.unscaledDeltaTime = unscaledDeltaTime;
  time_.deltaTime = std::min(unscaledDeltaTime, Time::kMaxDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDeltaTime;

  // 2. Input for this frame (pressed-this-frame flags, axes, UI pointer events).
  forEachSystem([&](WorldSystem& s) { s.sampleInput(); });

  // 3. Start for components enabled in an earlier frame.
  runStarts();

  // 4. Physics steps: fixed updates, simulation, trigger callbacks.
  runPhysics();

  // 5. Update.
  runMoment<&Hooks::updateAll>(updates_);

  // 6. Scheduled calls due in scaled time, then routines whose wait is over.
  if (time_.timeScale > 0) scheduler_.runDue(time_.time, time_.frameCount, log_);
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
}

void World::runPhysics() {
  if (time_.timeScale <= 0) return;
  physicsAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  // A small tolerance keeps 50 fps frames from dropping steps to rounding.
  while (physicsAccumulator_ >= time_.fixedDeltaTime - 1e-6) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    runMoment<&Hooks::fixedUpdateAll>(fixedUpdates_);
    forEachSystem([&](WorldSystem& s) { s.simulate(time_.fixedDeltaTime); });
    forEachSystem([&](WorldSystem& s) { s.deliverContacts(); });
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

template <Hooks::Batch Hooks::*Hook>
void World::runMoment(std::vector<std::vector<Component*>>& lists) {
  // A bucket only grows during runStarts, never while it is walked here.
  for (auto& bucket : lists)
    if (!bucket.empty()) (bucket.front()->type_->hooks.*Hook)(bucket.data(), bucket.size());
}

}  // namespace mc

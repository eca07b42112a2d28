#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/core/frame_profile.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics_world.h"

namespace mc {

// The layers' frame by area: the navigation, physics and animation systems, the components'
// moments (the game logic), and the rest of the frame. `total` is the caller's to add up.
struct AreaSplit : FrameProfile {
  double navigation = 0, physics = 0, animation = 0, logic = 0, total = 0;
  void systemRan(const WorldSystem& system, double seconds) override {
    if (dynamic_cast<const NavigationWorld*>(&system))
      navigation += seconds;
    else if (dynamic_cast<const PhysicsWorld*>(&system))
      physics += seconds;
    else if (dynamic_cast<const AnimationSystem*>(&system))
      animation += seconds;
  }
  void momentRan(const TypeInfo&, double seconds) override { logic += seconds; }
  double other() const { return total - navigation - physics - animation - logic; }
};

// Runs `frames` frames of `run` (anything with `setProfile` and `step`) with `split` as its
// profile, adding the frames' whole time to the split's total.
template <class Run>
void profileFrames(Run& run, AreaSplit& split, int frames) {
  run.setProfile(&split);
  for (int f = 0; f < frames; ++f) {
    const double start = FrameProfile::clock();
    run.step();
    split.total += FrameProfile::clock() - start;
  }
  run.setProfile(nullptr);
}

// This thread's CPU time: a shared machine's other work does not count.
inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace mc

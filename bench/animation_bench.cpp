// The animation layer's pose cost: N models of 20 parts each play a walk clip (every part
// turned by slerped rotation keys, half of them moved by cubic position keys too), against a
// floor that samples the same tracks into the same transforms in a straight loop.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace mc {
namespace {

constexpr int kParts = 20;
constexpr float kDt = 1.0f / 60;

// A 1 s walk-like loop: nine keys per track.
std::unique_ptr<AnimationClip> walkClip() {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = "walk";
  clip->length = 1;
  clip->loop = true;
  for (int p = 0; p < kParts; ++p) {
    ClipTrack& t = clip->tracks.emplace_back();
    t.part = "Part" + std::to_string(p);
    for (int k = 0; k <= 8; ++k) {
      const float time = static_cast<float>(k) / 8;
      const float s = std::sin(6.2831853f * (time + 0.05f * static_cast<float>(p)));
      t.rotation.times.push_back(time);
      t.rotation.values.push_back(Quaternion::euler(30 * s, 5 * s, 0));
      if (p % 2) continue;
      t.position.interpolation = Interpolation::Cubic;
      t.position.times.push_back(time);
      t.position.values.push_back(Vector3(0, 0.1f * s, 0.05f * s));
    }
    t.rotation.prepare();
  }
  return clip;
}

struct Scene {
  explicit Scene(int n) : clip(walkClip()) {
    controller.name = "walker";
    LayerDef& layer = controller.layers.emplace_back();
    layer.name = "Base";
    StateDef& state = layer.states.emplace_back();
    state.name = "Walk";
    state.loop = true;
    ClipUse use;
    use.clip = clip.get();
    for (const ClipTrack& t : clip->tracks) use.parts.push_back(controller.part(t.part));
    state.motion.clips.push_back(std::move(use));
    for (int m = 0; m < n; ++m) {
      Object& root = world.createObject("model");
      const int row = m / 40, column = m % 40;
      root.transform().setPosition(
          {static_cast<float>(column) * 3, 0, static_cast<float>(row) * 3});
      std::vector<Transform*> parts;
      for (int p = 0; p < kParts; ++p) {
        Object& part = world.createObject("Part" + std::to_string(p));
        part.transform().setParent(&root.transform(), false);
        parts.push_back(&part.transform());
      }
      Animator& a = root.addComponent<Animator>();
      a.applyRootMotion = false;
      a.setController(&controller);
      models.push_back(parts);
    }
    world.frame(kDt);  // binds the parts
  }
  void layerFrame() { AnimationSystem::of(world).animate(kDt); }
  // The floor: the same samples into the same transforms, one loop, no state machine.
  void floorFrame() {
    time = clip->timeAt((normalized += kDt / clip->length));
    for (const auto& parts : models)
      for (int p = 0; p < kParts; ++p) {
        const ClipTrack& t = clip->tracks[p];
        if (!t.position.empty()) parts[p]->setLocalPosition(sample(t.position, time));
        parts[p]->setLocalRotation(sample(t.rotation, time));
      }
  }

  World world;
  std::unique_ptr<AnimationClip> clip;
  AnimatorController controller;
  std::vector<std::vector<Transform*>> models;
  float normalized = 0, time = 0;
};

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_AnimationLayer(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.layerFrame();
}

void BM_AnimationFloor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.floorFrame();
}

// Both in one process, in alternating blocks of frames, so a shared machine's changing load
// falls on both alike; the counters are the medians of the blocks, per frame.
void BM_AnimationLayerOverFloor(benchmark::State& state) {
  constexpr int kBlockFrames = 60;
  constexpr int kBlockPairs = 30;
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<double> layer, floor;
  for (auto _ : state)
    for (int b = 0; b < kBlockPairs; ++b) {
      const double t0 = threadSeconds();
      for (int f = 0; f < kBlockFrames; ++f) scene.layerFrame();
      const double t1 = threadSeconds();
      for (int f = 0; f < kBlockFrames; ++f) scene.floorFrame();
      layer.push_back((t1 - t0) / kBlockFrames);
      floor.push_back((threadSeconds() - t1) / kBlockFrames);
    }
  const double l = median(layer), f = median(floor);
  state.counters["layer_us"] = l * 1e6;
  state.counters["floor_us"] = f * 1e6;
  state.counters["ratio"] = l / f;
}

BENCHMARK(BM_AnimationLayer)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationFloor)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationLayerOverFloor)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

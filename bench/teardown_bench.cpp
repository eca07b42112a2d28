// A scene clear (of roots, and of one root's children) and a world teardown of N objects, each
// with a renderer (a quarter of them tagged, the rest untagged as most scene objects are),
// N = 5,000 and 20,000; the goal is linear growth (the same time per object at both sizes).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace mc {
namespace {

constexpr double kFrame = 1.0 / 60;

// Roots, or (`underOneRoot`) children of one root as a loaded city's props are.
void fill(World& world, int64_t count, bool underOneRoot = false) {
  Transform* root = underOneRoot ? &world.createObject("city").transform() : nullptr;
  for (int64_t i = 0; i < count; ++i) {
    Object& o = world.createObject("prop", root);
    if (i % 4 == 0) o.setTag("Enemy");
    o.addComponent<MeshRenderer>();
  }
  world.frame(kFrame);
}

void BM_ClearScene(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    fill(world, state.range(0));
    state.ResumeTiming();
    world.clearScene();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ClearSceneUnderOneRoot(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    fill(world, state.range(0), true);
    state.ResumeTiming();
    world.clearScene();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WorldTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    fill(*world, state.range(0));
    state.ResumeTiming();
    world.reset();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ClearScene)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearSceneUnderOneRoot)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldTeardown)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

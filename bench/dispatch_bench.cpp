// Per-frame cost of N components taking part in update, against the floor: a loop of real
// virtual calls (classes in another translation unit) over as many heap objects. Both read the
// frame time, as game code does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "dispatch_floor.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

class Spinner : public Component {
  MC_COMPONENT(Spinner)
 public:
  float angle = 0;
  float speed = 90;
  void update() { angle += speed * time().deltaTime; }
};

MC_REFLECT(Spinner) {
  t.field("angle", &Spinner::angle);
}

namespace {

void BM_VirtualLoop(benchmark::State& state) {
  bench::FrameClock clock;
  std::vector<std::unique_ptr<bench::VirtualBase>> items;
  items.reserve(state.range(0));
  for (int i = 0; i < state.range(0); ++i) items.push_back(bench::makeVirtualSpinner(clock));
  for (auto _ : state) {
    for (auto& item : items) item->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The update moment alone: what the world adds per component over the floor.
void BM_UpdateMoment(benchmark::State& state) {
  World world;
  std::vector<Spinner*> spinners;
  spinners.reserve(state.range(0));
  for (int i = 0; i < state.range(0); ++i)
    spinners.push_back(&world.createObject("s").addComponent<Spinner>());
  world.frame(1.0 / 60);
  const Hooks& hooks = Spinner::staticType().hooks;
  std::vector<Component*> bucket(spinners.begin(), spinners.end());
  for (auto _ : state) {
    hooks.updateAll(bucket.data(), bucket.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A whole frame of the world: clock, starts, physics clock, updates, calls, routines, ends.
void BM_WorldFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("s").addComponent<Spinner>();
  world.frame(1.0 / 60);
  for (auto _ : state) {
    world.frame(1.0 / 60);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_VirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UpdateMoment)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_WorldFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

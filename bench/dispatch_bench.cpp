// Per-frame cost of N components taking part in update, against the floor: a plain loop of
// virtual calls over the same number of heap objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

class Spinner : public Component {
  MC_COMPONENT(Spinner)
 public:
  float angle = 0;
  void update() { angle += 1.0f; }
};

MC_REFLECT(Spinner) {
  t.field("angle", &Spinner::angle);
}

namespace {

struct VirtualBase {
  virtual ~VirtualBase() = default;
  virtual void update() = 0;
};

struct VirtualSpinner : VirtualBase {
  float angle = 0;
  void update() override { angle += 1.0f; }
};

void BM_VirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<VirtualBase>> items;
  for (int i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<VirtualSpinner>());
  for (auto _ : state) {
    for (auto& item : items) item->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A whole frame of the world: clock, starts, physics clock, updates, calls, routines, ends.
void BM_WorldFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("s").addComponent<Spinner>();
  world.frame(1.0f / 60);
  for (auto _ : state) {
    world.frame(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_VirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_WorldFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

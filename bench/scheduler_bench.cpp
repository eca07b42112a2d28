// Per-frame cost of N routines waiting a frame and of N repeating scheduled calls (once a frame,
// and at a rate of one frame), each falling due every frame; the goal is linear growth (the same
// time per item at every N).
#include <benchmark/benchmark.h>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

class Ticker : public Component {
  MC_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

MC_REFLECT(Ticker) {
  t.method("Tick", &Ticker::Tick);
}

namespace {

constexpr double kFrame = 1.0 / 60;

// The frame with N idle components: subtracted by eye from the two below.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) world.createObject("t").addComponent<Ticker>();
  world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    Ticker& t = world.createObject("t").addComponent<Ticker>();
    t.startRoutine(t.EveryFrame());
  }
  world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RepeatingCalls(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i)
    world.createObject("t").addComponent<Ticker>().invokeRepeating("Tick", 0, 0);
  world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Calls with a rate stay in the due-time heap: each run costs one sift, log N.
void BM_RepeatingCallsAtAFrameRate(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i)
    world.createObject("t").addComponent<Ticker>().invokeRepeating("Tick", 0, 1.0f / 60);
  world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EmptyFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutinesWaitingAFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RepeatingCalls)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RepeatingCallsAtAFrameRate)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

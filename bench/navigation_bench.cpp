// Agents chasing a target that walks a loop of city streets, destination given every frame:
// through the navigation layer, and through the crowd library alone re-requesting the target
// every 15th frame (and every frame) as the game would without the layer. The first argument
// is the number of agents (100 to 2,000); the raw crowd is sized for it.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/navigation/nav_scene.h"
#include "raw_crowd.h"

namespace mc::test {
namespace {

constexpr int kWarmupFrames = 300;
constexpr int kFrames = 600;
constexpr float kTargetSpeed = 3.0f;

// 300 x 300 m: a 10 x 10 grid of 20 m blocks with 10 m streets between them.
void buildCity(NavScene& scene) {
  scene.ground({0, 0, 0}, 150, 150);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) scene.block({-135.0f + 30 * i, 0, -135.0f + 30 * j}, 10, 10, 12);
  scene.surface();
}

// A 60 m square of streets around the centre, walked at kTargetSpeed.
Vector3 targetAt(int frame) {
  const float s = std::fmod(frame * NavScene::kFrame * kTargetSpeed, 240.0f);
  const int side = static_cast<int>(s / 60);
  const float u = s - side * 60 - 30;
  switch (side) {
    case 0:
      return {u, 0, -30};
    case 1:
      return {30, 0, u};
    case 2:
      return {-u, 0, 30};
    default:
      return {-30, 0, -u};
  }
}

// Along the nine streets each way (x or z = -120, -90, ..., 120), 2 m apart from one end.
Vector3 spawnPoint(int i) {
  const int pair = i / 2, row = i / 18;
  const float street = -120.0f + 30 * (pair % 9);
  const float along = -140.0f + 2.0f * static_cast<float>(row);
  return i % 2 == 0 ? Vector3(street, 0, along) : Vector3(along, 0, street);
}

void BM_LayerSetDestinationEveryFrame(benchmark::State& state) {
  const int agentCount = static_cast<int>(state.range(0));
  NavScene scene;
  buildCity(scene);
  scene.nav().setReplanInterval(state.range(1) / 1000.0f);
  std::vector<NavAgent*> agents;
  agents.reserve(agentCount);
  for (int i = 0; i < agentCount; ++i) agents.push_back(&scene.agent(spawnPoint(i)));
  int frame = 0;
  auto step = [&] {
    const Vector3 target = targetAt(frame++);
    for (NavAgent* a : agents) a->setDestination(target);
    scene.world.frame(NavScene::kFrame);
  };
  for (int i = 0; i < kWarmupFrames; ++i) step();
  const int64_t searchesBefore = scene.nav().pathSearches();
  for (auto _ : state) step();
  state.counters["agents"] = agentCount;
  state.counters["searches/frame"] =
      static_cast<double>(scene.nav().pathSearches() - searchesBefore) / state.iterations();
}

// The same agents, mesh and crowd settings as the layer, driven through the library alone.
void runCrowdDirectly(benchmark::State& state, int requestEvery) {
  const int agentCount = static_cast<int>(state.range(0));
  NavScene scene;
  buildCity(scene);
  dtNavMesh* mesh = scene.nav().detourMesh();
  RawCrowd crowd(dtAllocCrowd());
  crowd->init(agentCount, 2.0f, mesh);
  const dtCrowdAgentParams p = rawAgentParams(0.5f, 2, 8, 3.5f);
  for (int i = 0; i < agentCount; ++i) {
    const Vector3 at = spawnPoint(i);
    crowd->addAgent(&at.x, &p);
  }
  const float extents[3] = {2, 3, 2};
  int frame = 0;
  auto step = [&] {
    const Vector3 target = targetAt(frame);
    if (frame++ % requestEvery == 0) {
      dtPolyRef ref = 0;
      float nearest[3];
      crowd->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref,
                                                nearest);
      for (int i = 0; i < agentCount; ++i) crowd->requestMoveTarget(i, ref, nearest);
    }
    crowd->update(NavScene::kFrame, nullptr);
  };
  for (int i = 0; i < kWarmupFrames; ++i) step();
  for (auto _ : state) step();
  state.counters["agents"] = agentCount;
}

void BM_CrowdRequestEvery15thFrame(benchmark::State& state) {
  runCrowdDirectly(state, 15);
}
void BM_CrowdRequestEveryFrame(benchmark::State& state) {
  runCrowdDirectly(state, 1);
}

// Arguments: agents, and the layer's replan interval in milliseconds (1000 is its default).
BENCHMARK(BM_LayerSetDestinationEveryFrame)
    ->ArgsProduct({{100, 200, 500, 1000, 2000}, {1000}})
    ->Args({200, 250})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
void agentCounts(benchmark::internal::Benchmark* b) {
  for (int agents : {100, 200, 500, 1000, 2000}) b->Arg(agents);
  b->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_CrowdRequestEvery15thFrame)->Apply(agentCounts);
BENCHMARK(BM_CrowdRequestEveryFrame)->Apply(agentCounts);

}  // namespace
}  // namespace mc::test

BENCHMARK_MAIN();

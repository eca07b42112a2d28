// Traffic on rings of loops, per frame of 1/50 s (one physics step): the cars' driving (lane
// following, the sweep ahead, crossing checks) and their bodies in Bullet. Cost should grow
// with the number of cars alone: 200 cars about four times 50.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr double kFrame = 1.0 / 50;
constexpr int kWarmUpFrames = 250;
constexpr int kGroundLayer = 9;  // 5 s: every car up to speed and in its queue

// Rings of 120 to 480 m across, each driven both ways in two lanes, with cars spread evenly
// over all lanes.
void traffic(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  mc::World world;
  // The ground on a layer of its own that the cars' sweeps leave out, as in the city.
  auto& ground = world.createObject("ground");
  ground.setLayer(kGroundLayer);
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<mc::BoxCollider>().setSize({1200, 1, 1200});
  std::vector<mc::TrafficLoop*> loops;
  for (float r : {60.0f, 120.0f, 180.0f, 240.0f}) {
    const std::vector<mc::Vector3> ring = {{-r, 0, -r}, {-r, 0, r}, {r, 0, r}, {r, 0, -r}};
    for (bool back : {false, true}) {
      for (float lane : {2.5f, 7.5f}) {
        auto& l = world.createObject("loop").addComponent<mc::TrafficLoop>();
        l.points = back ? std::vector<mc::Vector3>(ring.rbegin(), ring.rend()) : ring;
        l.laneOffset = lane;
        loops.push_back(&l);
      }
    }
  }
  float total = 0;
  for (auto* l : loops) total += l->lane().totalLength();
  const float spacing = total / static_cast<float>(cars);
  float along = 0;
  for (auto* l : loops) {
    const mc::LanePath& lane = l->lane();
    for (; along < lane.totalLength(); along += spacing) {
      const mc::LanePath::Place place = lane.at(along);
      auto& o = world.createObject("car");
      o.transform().setPosition(place.point);
      o.transform().setRotation(mc::Quaternion::lookRotation(lane.direction(place.segment)));
      auto& box = o.addComponent<mc::BoxCollider>();
      box.setSize({2, 1.5f, 4.4f});
      box.setCenter({0, 0.75f, 0});
      o.addComponent<mc::RigidBody>().setMass(1500);
      auto& car = o.addComponent<mc::TrafficCar>();
      car.loop = l;
      car.senseMask = ~(mc::LayerMask{1} << kGroundLayer);
    }
    along -= lane.totalLength();
  }
  for (int i = 0; i < kWarmUpFrames; ++i) world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  int driving = 0;
  for (auto* c : world.findObjectsOfType<mc::TrafficCar>()) driving += c->driving();
  state.counters["cars"] = cars;
  state.counters["driving"] = driving;
  state.counters["us_per_car"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(cars);
}

void BM_TrafficFrame(benchmark::State& state) {
  traffic(state);
}

}  // namespace

BENCHMARK(BM_TrafficFrame)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();

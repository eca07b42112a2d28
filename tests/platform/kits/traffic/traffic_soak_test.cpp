// Ten minutes of traffic on a grid of crossing loops: no car leaves the road, no wrecks pile up
// at the crossings, and no queue stands for good.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/kits/traffic/traffic_scene.h"
#include "platform/render/camera.h"

namespace mc::test {
namespace {

class TrafficSoak : public TrafficScene {
 protected:
  // Two rings (both ways, two lanes each way) and two roads across them, crossing the inner
  // ring and each other and turning round before the outer ring.
  void city() {
    for (float r : {60.0f, 120.0f}) {
      const std::vector<Vector3> ring = {{-r, 0, -r}, {-r, 0, r}, {r, 0, r}, {r, 0, -r}};
      const std::vector<Vector3> back(ring.rbegin(), ring.rend());
      for (float lane : {2.5f, 7.5f}) {
        loops.emplace_back(&loop("ring", ring, lane));
        loops.emplace_back(&loop("ring back", back, lane));
      }
    }
    loops.emplace_back(&loop("north-south", {{0, 0, -100}, {0, 0, 100}}));
    loops.emplace_back(&loop("east-west", {{-100, 0, 0}, {100, 0, 0}}));
  }
  std::vector<Ref<TrafficLoop>> loops;
};

TEST_F(TrafficSoak, TenMinutesOfTrafficKeepsMovingInItsLanes) {
  city();
  Object& target = object("target", {});
  Object& camera = object("camera", {0, 20, -25});
  camera.setTag("MainCamera");
  camera.transform().setRotation(Quaternion::euler(35, 0, 0));
  camera.addComponent<Camera>();
  auto& manager = object("traffic", {}).addComponent<TrafficManager>();
  manager.carTemplates = {TemplateRef{world->templates().get("TestCar")}};
  manager.loops = loops;
  manager.target = &target;
  manager.carCount = 24;
  manager.spawnDistance = 20;
  manager.keepDistance = 170;
  manager.removeDistance = 200;

  std::map<const TrafficCar*, int> standing;  // seconds each car has stood still
  int longestStand = 0, worstOffLane = 0;
  float closest = 1000, travelled = 0;
  for (int second = 0; second < 600; ++second) {
    for (int i = 0; i < 50; ++i) {
      steps(1);
      for (const Ref<TrafficCar>& c : manager.cars) travelled += speedOf(*c) * kStep;
    }
    for (const Ref<TrafficCar>& c : manager.cars) {
      const Vector3 p = c->transform().position();
      ASSERT_TRUE(c->driving()) << "wrecked at " << second << " s at " << p.x << ", " << p.z
                                << " on " << c->loop->object().name();
      worstOffLane = std::max(worstOffLane, static_cast<int>(offLane(*c) * 10));
      EXPECT_NEAR(p.y, 0, 0.1f);
      int& stood = standing[c.get()];
      stood = speedOf(*c) < 0.5f ? stood + 1 : 0;
      longestStand = std::max(longestStand, stood);
      for (const Ref<TrafficCar>& other : manager.cars)
        if (other != c) closest = std::min(closest, distance(other->transform().position(), p));
    }
  }
  EXPECT_EQ(manager.drivingCount(), 24);
  EXPECT_LT(longestStand, 20) << "seconds a car stood still";
  EXPECT_LT(worstOffLane, 30) << "tenths of a metre off the lane: corners are cut a little";
  EXPECT_GT(closest, 2.5f) << "centre to centre: cars never overlap";
  EXPECT_GT(travelled / 24, 600 * 5) << "metres per car: above 5 m/s on average";
  std::printf(
      "traffic soak: longest stand %d s, worst off lane %.1f m, closest %.1f m, %.0f m a car\n",
      longestStand, worstOffLane / 10.0, closest, travelled / 24);
}

}  // namespace
}  // namespace mc::test

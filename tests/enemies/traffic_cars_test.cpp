// The game's traffic cars: their templates take kicks and count once when destroyed, and the
// gameplay city keeps them driving in its lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/damage_receiver.h"
#include "enemies/enemy_scene.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/transformable_ai_spawner.h"
#include "flow/game_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/kits/traffic/traffic_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace mc::test {
namespace {

using TrafficCarTemplates = EnemyScene;

// Each name also exists with "Wreck" added, so the test below goes through eight templates.
const char* const kColours[] = {"TrafficCar", "TrafficCarBlue", "TrafficCarYellow",
                                "TrafficCarGreen"};

// A kick deals 50: the second destroys the car (or the wreck copy the robot holds), which counts
// one traffic car however many hits land before it is gone.
TEST_F(TrafficCarTemplates, TwoKicksDestroyACarOrItsWreckAndCountItOnce) {
  for (const char* colour : kColours) {
    for (const std::string& name : {std::string(colour), std::string(colour) + "Wreck"}) {
      SCOPED_TRACE(name);
      Object& car = spawn(name, {0, 0, 0});
      frames(1);
      EXPECT_TRUE(car.compareTag("TrafficCar"));
      ASSERT_NE(car.getComponent<RigidBody>(), nullptr);
      ASSERT_NE(car.getComponent<BoxCollider>(), nullptr);
      for (const char* part : {"Body", "Cabin", "WheelFL", "WheelRR"})
        EXPECT_NE(car.transform().find(part), nullptr) << part;
      // A template without the driving component must have Wreck in its name, so a car that lost
      // its TrafficCar fails here instead of passing as a wreck.
      if (const TrafficCar* controller = car.getComponent<TrafficCar>()) {
        ASSERT_TRUE(controller->wreckTemplate);
        const Object& wreck = controller->wreckTemplate.asset->root();
        EXPECT_EQ(wreck.getComponent<TrafficCar>(), nullptr) << "no driving parts";
        EXPECT_TRUE(wreck.compareTag("TrafficCar"));
      } else {
        EXPECT_NE(name.find("Wreck"), std::string::npos);
      }
      // The counter is static and goes down, so it is set again for each template: it stays 3
      // after the first kick and is 2 after the rest.
      ScoreScript::DeadTrafficCarCount = 3;
      Ref<Object> live = &car;
      auto* damage = car.getComponent<DamageReceiver>();
      ASSERT_NE(damage, nullptr);
      damage->ApplyDamage(50);
      frames(1);
      EXPECT_TRUE(live);
      EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 3);
      damage->ApplyDamage(50);
      // This hit lands in the same frame as the fatal one, while the object still exists, and must
      // not be counted again.
      damage->ApplyDamage(50);
      EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 2);
      frames(1);
      EXPECT_FALSE(live) << "blown up";
    }
  }
}

// Loads the gameplay scene by its build index, lets it run for a second, sets the spawner limits
// to zero and starts play. The order matters: the spawners, GameManager::instance and the traffic
// manager are looked up in the loaded scene, and the limits are in place before StartGame.
class GameplayTraffic : public ::testing::Test {
 protected:
  GameplayTraffic() {
    EXPECT_TRUE(world.scenes().readBuildList());
    EXPECT_TRUE(world.scenes().loadNow(2));
    frames(60);
    world.findObjectOfType<PoliceAISpawner>()->SpawnCount = 0;
    world.findObjectOfType<TransformableAISpawner>()->MaxDist = 0;
    GameManager::instance->StartGame();
    manager = world.findObjectOfType<TrafficManager>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
  }

  World world{WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false}};
  TrafficManager* manager = nullptr;
};

// On a road: within 10 m of one of the city's road centre lines, across.
bool onARoad(Vector3 p) {
  // One coordinate near a line is enough, because roads run both ways: (57, 30) is on a road, 3 m
  // from the line at 60, while (30, 30) is 30 m from the nearest line on both axes and is not.
  static constexpr float kLines[] = {-120, -60, 0, 60, 120};
  auto near = [](float v) {
    return std::any_of(std::begin(kLines), std::end(kLines),
                       [v](float line) { return std::abs(v - line) <= 10; });
  };
  return near(p.x) || near(p.z);
}

TEST_F(GameplayTraffic, CarsDriveTheCityInTheirLanesRoundTheIdleRobot) {
  ASSERT_NE(manager, nullptr);
  // Plays two minutes and looks at the cars once a second, so a short slip between two looks goes
  // unseen.
  for (int second = 0; second < 120; ++second) {
    frames(60);
    for (const Ref<TrafficCar>& c : manager->cars) {
      const Vector3 p = c->transform().position();
      // A wrecked car ends the test at once, with the time and place in the message, while a car
      // out of its lane is noted and the run goes on.
      ASSERT_TRUE(c->driving()) << "wrecked at " << second << " s at " << p.x << ", " << p.z;
      EXPECT_TRUE(onARoad(p)) << p.x << ", " << p.z;
      // The side value is the car's distance across from its lane, measured from the segment it is
      // on, and either sign counts.
      EXPECT_LT(std::abs(c->loop->lane().follow(c->segment, p).side), 3);
    }
  }
  // The loop would pass with no cars at all, so the totals are checked as well: all of them still
  // driving, and at least 20.
  EXPECT_EQ(manager->drivingCount(), manager->carCount);
  EXPECT_GE(manager->carCount, 20);
}

}  // namespace
}  // namespace mc::test

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

#include "enemies/damage_receiver.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "enemies/robot_ai.h"
#include "enemies/transformable_ai_spawner.h"
#include "flow/game_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"

namespace mc {
namespace {

TEST(GameplayCityScratch, Run) {
  const char* dir = std::getenv("ENEMY_ASSETS");
  if (!dir) GTEST_SKIP();
  World world(WorldSettings{dir, "", 0, false});
  ASSERT_TRUE(world.scenes().readBuildList());
  ASSERT_TRUE(world.scenes().loadNow(2));
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
  GameManager::instance->StartGame();
  Object* player = world.findWithTag("Player");
  for (int s = 0; s < 90; ++s) {
    for (int i = 0; i < 60; ++i) world.frame(1.0f / 60);
    auto cars = world.findObjectsOfType<PoliceCar>();
    auto men = world.findObjectsOfType<PoliceManAI>();
    auto robots = world.findObjectsOfType<RobotAI>();
    std::printf("t=%d player=(%.0f,%.0f) hp=%d cars=%zu men=%zu robots=%zu parked=%d\n", s,
                player->transform().position().x, player->transform().position().z,
                player->getComponent<DamageReceiver>() ? player->getComponent<DamageReceiver>()->hp : -1,
                cars.size(), men.size(), robots.size(), world.countWithTag("PoliceCar"));
    for (auto* c : cars)
      std::printf("  car (%.1f,%.1f) onmesh=%d reached=%d\n", c->transform().position().x,
                  c->transform().position().z, c->navAgent && c->navAgent->isOnNavMesh(), c->reached());
    for (auto* m : men)
      std::printf("  man (%.1f,%.1f) shoot=%d\n", m->transform().position().x,
                  m->transform().position().z, m->shoot);
    for (auto* r : robots)
      std::printf("  robot (%.1f,%.1f,%.1f) state=%d\n", r->transform().position().x,
                  r->transform().position().y, r->transform().position().z,
                  static_cast<int>(r->TransformState));
  }
  for (auto& l : world.log().lines()) std::printf("LOG %s\n", l.text.c_str());
}

}  // namespace
}  // namespace mc

#include <gtest/gtest.h>

#include "platform/kits/weapons/hit_points.h"
#include "platform/kits/weapons/projectile.h"
#include "player/robot_scene.h"

namespace mc::test {
namespace {

using PlayerWeapons = PlayerScene;

// The robot's shell at 500 m/s passes 10 m per physics step; a 0.1 m wall still stops it.
TEST_F(PlayerWeapons, AShellAtFiveHundredMetresPerSecondHitsAThinWall) {
  Object& wall = box("Wall", {0, 5, 40}, {20, 10, 0.1f}, kBuildingLayer);
  HitPoints& hp = wall.addComponent<HitPoints>();
  Object& shell = spawn("PlayerShell", {0, 5, 0});
  shell.getComponent<Projectile>()->speed = 500;
  frames(10);
  EXPECT_EQ(hp.hp, hp.HP - 25);
  EXPECT_EQ(world->find("PlayerShell"), nullptr) << "removed after the hit";
}

}  // namespace
}  // namespace mc::test

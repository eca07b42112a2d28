/*
 * Checks when, where and how large a Spawner makes its enemies. Each test builds one at (100, 1,
 * 50) with a chosen half-width and cap, runs time forward and reads the objects tagged Enemy,
 * which is also what the cap counts.
 */
#include "enemies/spawner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class SpawnerTest : public WorldTest {
 protected:
  Spawner& spawner(int radius, float cap) {
    Object& o = world->createObject("spawner");
    o.transform().setPosition({100, 1, 50});
    o.addComponent<MeshRenderer>();
    Spawner& s = o.addComponent<Spawner>();
    s.ObjectSpawn.asset = world->templates().get("Enemy");
    s.Radiun = radius;
    s.ObjectCount = cap;
    return s;
  }
  std::vector<Object*> enemies() const { return world->findAllWithTag("Enemy"); }
};

TEST_F(SpawnerTest, SpawnsEveryTimeSpawnWhileBelowTheCapOfTaggedEnemies) {
  Spawner& s = spawner(3, 2);
  runFor(19.9f);
  EXPECT_TRUE(enemies().empty()) << "the first spawn waits for 20 s of application time";
  EXPECT_FALSE(s.getComponent<MeshRenderer>()->enabled()) << "the marker is hidden";
  // Total time is now 20.1 s, just past the default TimeSpawn of 20.
  runFor(0.2f);
  ASSERT_EQ(enemies().size(), 1u);
  runFor(20);
  ASSERT_EQ(enemies().size(), 2u);
  for (Object* enemy : enemies()) {
    const Vector3 p = enemy->transform().position();
    // Enemies appear 20 above the spawner, whose own height is 1.
    EXPECT_EQ(p.y, 21);
    // With a half-width of 3 the offsets are whole numbers from -3 to 2, on x and z alike.
    for (float offset : {p.x - 100, p.z - 50}) {
      EXPECT_GE(offset, -3);
      EXPECT_LE(offset, 2) << "the square's upper bound is left out";
      EXPECT_EQ(offset, std::round(offset));
    }
    const Vector3 scale = enemy->transform().localScale();
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_GE(scale.x, 5);
    EXPECT_LE(scale.x, 19);
    EXPECT_EQ(enemy->transform().rotation(), Quaternion::identity());
  }

  runFor(60);
  EXPECT_EQ(enemies().size(), 2u) << "no spawn while the cap is reached";
  // Far more than 20 s have passed since the last spawn, so the freed place is filled within two
  // frames.
  world->destroy(*enemies()[0]);
  frames(2);
  EXPECT_EQ(enemies().size(), 2u) << "the cap is counted at each attempt, not at a spawn's time";
}

TEST_F(SpawnerTest, ZeroRadiusSpawnsStraightAbove) {
  Spawner& s = spawner(0, 10);
  s.TimeSpawn = 1;
  runFor(4.1f);
  ASSERT_EQ(enemies().size(), 4u);
  for (Object* enemy : enemies()) EXPECT_EQ(enemy->transform().position(), Vector3(100, 21, 50));
}

}  // namespace
}  // namespace mc::test

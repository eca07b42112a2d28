/*
 * Checks when and where the spawner brings police cars: which spawn point it picks by distance to
 * the target, how attempts count toward the cap, and how the repeated and single modes differ. A
 * helper sets up a spawner with a one-second delay, after which the tests either call SpawnAI
 * directly or let time run, moving the player or changing the count between steps. SwitchTarget is
 * checked last, on the cars and men in the spawner's lists.
 */
#include "enemies/police_ai_spawner.h"

#include "enemies/enemy_scene.h"
#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"

namespace mc::test {
namespace {

class PoliceSpawner : public EnemyScene {
 protected:
  // A point qualifies between 10 and 40 units from the player; single selects the mode that waits
  // for the last car, and cap limits the attempts.
  PoliceAISpawner& spawner(bool single, int cap, const std::vector<Vector3>& points) {
    auto& s = world->createObject("PoliceAISpawner").addComponent<PoliceAISpawner>();
    s.Target = player;
    s.RobotAITemplate = {asset("PoliceCar")};
    for (Vector3 p : points) s.SpawnPoints.push_back(&point(p));
    s.MinDist = 10;
    s.MaxDist = 40;
    s.SpawnDelay = 1;
    s.SpawnSingle = single;
    s.SpawnCount = cap;
    return s;
  }
};

TEST_F(PoliceSpawner, UsesTheFirstPointStrictlyInsideTheWindow) {
  // Exactly MinDist, exactly MaxDist, outside, then two inside: always the fourth point.
  auto& s = spawner(false, 3, {{10, 0, 0}, {0, 0, 40}, {0, 0, 60}, {-25, 0, 0}, {0, 0, 20}});
  // Keeps the spawner's own timer from adding cars to those from the direct SpawnAI calls.
  s.SpawnDelay = 1000;
  frames(1);
  for (int i = 0; i < 3; ++i) {
    s.SpawnAI();
    EXPECT_EQ(s.lastSpawned()->transform().position(), Vector3(-25, 0, 0));
    EXPECT_EQ(s.lastSpawned()->transform().rotation(), Quaternion::identity());
  }
  ASSERT_EQ(s.PoliceCarAIs.size(), 3u);
  for (const Ref<PoliceCar>& car : s.PoliceCarAIs) {
    EXPECT_EQ(car->Target.get(), player);
    EXPECT_EQ(car->PAIS.get(), &s);
  }
  Object* last = s.lastSpawned();
  // Moves the player more than 400 units from all five points, far beyond MaxDist.
  player->transform().setPosition({500, 0, 0});
  s.SpawnAI();  // no point qualifies: nothing, and the last car stays the last
  EXPECT_EQ(s.lastSpawned(), last);
  EXPECT_EQ(s.PoliceCarAIs.size(), 3u);
}

TEST_F(PoliceSpawner, EmptyAttemptsCountTowardTheCap) {
  auto& s = spawner(false, 3, {{0, 0, 80}});
  runFor(3.5f);  // three attempts, none qualifies
  EXPECT_EQ(s.count, 3);
  player->transform().setPosition({0, 0, 60});  // now the point lies 20 m away
  runFor(5);
  EXPECT_EQ(count("PoliceCar"), 0);
  // Reaching the cap disarms the spawner for good here: the point that now qualifies brings no car
  // in five more seconds.
  EXPECT_FALSE(s.armed());
}

TEST_F(PoliceSpawner, RemovedMenBeforeTheCapAllowMoreAttempts) {
  auto& s = spawner(false, 3, {{0, 0, 20}});
  runFor(2.1f);
  ASSERT_EQ(count("PoliceCar"), 2);
  // Attempts at about 1 s and 2 s made the count 2. Lowered to 1, it leaves room for two more, at
  // about 3 s and 4 s, so four cars exist when the count reaches 3.
  --s.count;  // a police man removed, as his DeadNDisappear does
  runFor(2.3f);
  EXPECT_EQ(count("PoliceCar"), 4);
  EXPECT_EQ(s.count, 3);
  --s.count;  // once the cap was reached, later removals bring no car
  runFor(3);
  EXPECT_EQ(count("PoliceCar"), 4);
}

// The parameter is the single flag, so a cap of zero is tried in both modes.
class PoliceSpawnerCap : public PoliceSpawner, public ::testing::WithParamInterface<bool> {};

TEST_P(PoliceSpawnerCap, ZeroCapSpawnsNothing) {
  spawner(GetParam(), 0, {{0, 0, 20}});
  runFor(5);
  EXPECT_EQ(count("PoliceCar"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PoliceSpawnerCap, ::testing::Bool());

TEST_F(PoliceSpawner, SingleModeWaitsUntilTheLastCarIsGoneOrInactive) {
  auto& s = spawner(true, 10, {{0, 0, 20}});
  runFor(1.1f);
  Object* first = s.lastSpawned();
  ASSERT_NE(first, nullptr);
  runFor(5);  // the car chases, parks and stays: no second car
  EXPECT_EQ(count("PoliceCar"), 1);
  first->setActive(false);
  // The delay of 1 s starts again once the first car is inactive: nothing new after 0.9 s, a
  // second car by 1.2 s.
  runFor(0.9f);
  EXPECT_EQ(s.lastSpawned(), first);
  runFor(0.3f);  // SpawnDelay after the re-arm
  EXPECT_NE(s.lastSpawned(), first);
  EXPECT_EQ(count("PoliceCar"), 1);  // the inactive one is not counted
}

TEST_F(PoliceSpawner, SwitchTargetRetargetsCarsAndMenInRepeatedModeOnly) {
  for (bool single : {false, true}) {
    SCOPED_TRACE(single ? "single" : "repeated");
    auto& s = spawner(single, 3, {{0, 0, 20}});
    runFor(1.1f);
    Object& car = *s.lastSpawned();
    Object& stale = spawn("PoliceCar", {5, 0, 5});
    // This car goes to the front of the list and is destroyed before the switch; the live car
    // behind it must still get the new target.
    s.PoliceCarAIs.insert(s.PoliceCarAIs.begin(), stale.getComponent<PoliceCar>());
    world->destroy(stale);
    Object& man = spawn("PoliceMan", {3, 0, 3});
    s.PoliceManAIs.push_back(man.getComponent<PoliceManAI>());
    frames(1);
    Object& vehicle = world->createObject("Vehicle");
    s.SwitchTarget(&vehicle);
    EXPECT_EQ(s.Target.get(), &vehicle);
    EXPECT_EQ(car.getComponent<PoliceCar>()->Target.get(), &vehicle);
    // Cars are retargeted in both modes, but men only in repeated mode; this man was spawned
    // without a target, so his stays null in single mode.
    EXPECT_EQ(man.getComponent<PoliceManAI>()->Target.get(), single ? nullptr : &vehicle);
    // Clears this round's spawner, car and man, so that they don't act in the next mode's round.
    world->destroy(s.object());
    world->destroy(car);
    world->destroy(man);
    frames(1);
  }
}

}  // namespace
}  // namespace mc::test

// The enemies in the game's own gameplay city: they spawn, chase, fight the player's robot, and
// die to its gun, winning a level.
#include <gtest/gtest.h>

#include "enemies/damage_receiver.h"
#include "enemies/humanoid_ai.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/police_man_ai.h"
#include "enemies/robot_ai.h"
#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "flow/police_destroy.h"
#include "flow/robot_destroy.h"
#include "flow/score_script.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/navigation/nav_agent.h"
#include "player/my_third_person_character.h"
#include "player/my_third_person_user_control.h"

namespace mc {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kPoliceAndRobotsLevel = 10;

// Runs the gameplay scene in a fresh world for each test, with the level started and the player
// found before the test body begins.
class GameplayCity : public ::testing::Test {
 protected:
  // The level number is stored before the scene loads, and one second of frames passes before
  // StartGame is called through GameManager's static instance. EXPECT is used because the ASSERT
  // macros cannot return from a constructor.
  GameplayCity() {
    world.prefs().setInt("selected level", kPoliceAndRobotsLevel);
    EXPECT_TRUE(world.scenes().readBuildList());
    EXPECT_TRUE(world.scenes().loadNow(2));
    frames(60);
    GameManager::instance->StartGame();
    player = world.findWithTag("Player");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
  // Checks before each frame and once more after the last, so a condition met by the final frame
  // still counts. A limit of 40 s allows about 2400 frames.
  template <class F>
  bool runUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      world.frame(kDt);
    }
    return done();
  }
  PoliceManAI* activeMan() const {
    for (PoliceManAI* m : world.findObjectsOfType<PoliceManAI>())
      if (!m->dead) return m;
    return nullptr;
  }
  // A living robot counts only while its HumanoidAI object is active in the hierarchy.
  RobotAI* humanoid() const {
    for (RobotAI* r : world.findObjectsOfType<RobotAI>())
      if (!r->dead && r->HumanoidAI->activeInHierarchy()) return r;
    return nullptr;
  }
  int playerHp() const { return player->getComponent<DamageReceiver>()->hp; }
  bool won() const { return GameDialogs::instance->checkSuccess; }

  World world{WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false}};
  Object* player = nullptr;
};

TEST_F(GameplayCity, PoliceAndRobotsChaseAndFightTheIdleRobotUntilItDies) {
  ASSERT_TRUE(runUntil([&] { return activeMan() != nullptr; }, 40));
  ASSERT_TRUE(runUntil([&] { return humanoid() != nullptr; }, 40));
  for (NavAgent* a : world.findObjectsOfType<NavAgent>()) EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(playerHp(), 1000);
  // The player's death shows as the loss of this component; the second of frames that follows
  // gives the enemies time to stop shooting.
  ASSERT_TRUE(
      runUntil([&] { return player->getComponent<MyThirdPersonCharacter>() == nullptr; }, 120));
  frames(60);
  for (PoliceManAI* m : world.findObjectsOfType<PoliceManAI>()) EXPECT_FALSE(m->shoot);
  for (RobotAI* r : world.findObjectsOfType<RobotAI>())
    EXPECT_FALSE(r->HumanoidAI->getComponent<HumanoidAI>()->shoot);
  EXPECT_FALSE(won());
}

// The camera looks at the enemy, so the robot's gun (aimed along the camera's view) hits it.
void lookAt(World& world, Object& player, Vector3 aim) {
  Transform& camera = world.findWithTag("MainCamera")->transform();
  const Vector3 from = player.transform().position() + Vector3(0, 9, 0);
  // The camera sits 4 units behind a point 9 above the player, on the line from the target through
  // that point. With the player at the origin and aim (0, 9, 20), that gives (0, 9, -4), looking
  // along +z.
  camera.setPosition(from + (from - aim).normalized() * 4);
  camera.setRotation(Quaternion::lookRotation(aim - camera.position()));
}

TEST_F(GameplayCity, TheRobotsGunKillsAPoliceManAndARobotAndWinsTheLevel) {
  // One kill of each kind is left, so one police man and one robot are enough to win.
  PoliceDestroy::policescore = 1;
  RobotDestroy::robotscore = 1;
  // Armed, and the fire key held, as a player would.
  player->getComponent<MyThirdPersonUserControl>()->Arm(1);
  Input::of(world).setKey(Key::LeftControl, true);
  // Aims afresh for each frame, because the enemy can move; height lifts the aim above the
  // object's position.
  auto fireAt = [&](Object& enemy, float height) {
    lookAt(world, *player, enemy.transform().position() + Vector3(0, height, 0));
    world.frame(kDt);
  };
  ASSERT_TRUE(runUntil([&] { return activeMan() != nullptr; }, 40));
  Object& man = activeMan()->object();
  // At most 600 frames, or 10 s; the loop ends in the frame of the kill, while the dead man's
  // object can still be queried.
  for (int i = 0; i < 600 && PoliceDestroy::policescore > 0; ++i) fireAt(man, 1.2f);
  EXPECT_EQ(PoliceDestroy::policescore, 0);
  EXPECT_TRUE(man.getComponent<PoliceManAI>()->dead);
  // The robot is still to be killed, so the police man alone does not win the level.
  EXPECT_FALSE(won());
  ASSERT_TRUE(runUntil([&] { return humanoid() != nullptr; }, 60));
  Object& robot = humanoid()->object();
  for (int i = 0; i < 900 && RobotDestroy::robotscore > 0; ++i) fireAt(robot, 2.5f);
  EXPECT_EQ(RobotDestroy::robotscore, 0);
  frames(2);
  EXPECT_TRUE(won());
  EXPECT_TRUE(world.log().contains("in update success "));
  EXPECT_GT(playerHp(), 0);
}

}  // namespace
}  // namespace mc

/*
 * Follows an enemy robot from its arrival as a car, through its change into a humanoid, to its
 * death in either form, and then tests the spawner that makes such robots. The robot object holds
 * two models, TransformableBot for the car and HumanoidAI for the fighter, and the tests tell its
 * form by which one is active in the hierarchy. The score counters are static, so a test that
 * expects one to drop sets it first.
 */
#include "enemies/robot_ai.h"

#include "enemies/damage_receiver.h"
#include "enemies/enemy_scene.h"
#include "enemies/humanoid_ai.h"
#include "enemies/transformable_ai_spawner.h"
#include "platform/animation/animator.h"
#include "platform/kits/weapons/weapon_launcher.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigid_body.h"

namespace mc::test {
namespace {

class RobotTest : public EnemyScene {
 protected:
  RobotAI& robot(Vector3 at) {
    RobotAI* ai = spawn("EnemyRobot", at).getComponent<RobotAI>();
    // The target is given after the spawn and before the next frame, so the robot's first frame
    // already has the player to go for.
    ai->Target = player;
    return *ai;
  }
  static bool humanoidShown(const RobotAI& ai) { return ai.HumanoidAI->activeInHierarchy(); }
  // Frames in which the car model's "to robot" went from false to true.
  int toRobotRises(RobotAI& ai, float seconds) {
    int rises = 0;
    // The starting value is the baseline, so a flag that is already up is not counted as a rise.
    // Stepping one frame at a time catches a flag that is up for a single frame; a longer step
    // could miss it.
    bool last = ai.TransformableBotAnim->getBool("to robot");
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      frames(1);
      const bool now = ai.TransformableBotAnim->getBool("to robot");
      rises += now && !last;
      last = now;
    }
    return rises;
  }
};

TEST_F(RobotTest, ArrivesAsACarAndTurnsIntoAHumanoidForGood) {
  RobotAI& ai = robot({0, 0, 80});
  runFor(2);
  EXPECT_EQ(ai.TransformState, TransformStates::car);
  EXPECT_LT(ai.transform().position().z, 70);  // drives on the mesh toward the player
  EXPECT_EQ(toRobotRises(ai, 12), 1);
  EXPECT_EQ(ai.TransformState, TransformStates::robot);
  // The transformation animation's end event swapped the models.
  EXPECT_TRUE(humanoidShown(ai));
  EXPECT_FALSE(ai.TransformableBot->activeInHierarchy());
  auto* fighter = ai.HumanoidAI->getComponent<HumanoidAI>();
  EXPECT_EQ(fighter->Target.get(), player);
  EXPECT_TRUE(fighter->currentWeapon()->activeSelf());  // unlike the police man, it shows it
  // Out of reach again: still a robot, and the event is never sent twice.
  player->transform().setPosition({0, 0, -150});
  EXPECT_EQ(toRobotRises(ai, 3), 0);
  EXPECT_EQ(ai.TransformState, TransformStates::robot);
  EXPECT_FALSE(fighter->shoot);  // a target that is neither the robot nor the dragon
}

TEST_F(RobotTest, ACompletionWhileStillACarDoesNothing) {
  RobotAI& ai = robot({0, 0, 80});
  frames(2);
  // Calls the animation's end handler by hand while the state is still car. The models must not
  // swap, or a stray event would show the humanoid too early.
  ai.TransformationComplete();
  EXPECT_FALSE(humanoidShown(ai));
  EXPECT_TRUE(ai.TransformableBot->activeInHierarchy());
}

TEST_F(RobotTest, KilledAsACarCountsAsRobotAndTrafficCarAndExplodes) {
  RobotDestroy::robotscore = 2;
  ScoreScript::DeadTrafficCarCount = 2;
  RobotAI& ai = robot({0, 0, 80});
  frames(2);
  // A Ref turns false once its object is gone, so it can be tested after the removal, when a plain
  // reference would dangle.
  Ref<Object> body = &ai.object();
  auto* receiver = ai.getComponent<DamageReceiver>();
  receiver->ApplyDamage(300);
  receiver->ApplyDamage(10);  // before the end-of-frame removal: counted once all the same
  // Both counters count down: each started at 2, and the two hits together take off one.
  EXPECT_EQ(RobotDestroy::robotscore, 1);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 1);
  Ref<Object> blast = world->find("EnemyCarExplosion");
  EXPECT_TRUE(blast);
  frames(1);
  EXPECT_FALSE(body);
  runFor(1);
  EXPECT_FALSE(blast);  // the wreck's blast removes itself
}

TEST_F(RobotTest, KilledAsAHumanoidGoesLimpAtTenSecondsAndIsGoneAtThirteen) {
  RobotDestroy::robotscore = 1;
  RobotAI& ai = robot({0, 0, 25});
  ASSERT_TRUE(runUntil([&] { return humanoidShown(ai); }, 5));
  Object& o = ai.object();
  ai.getComponent<DamageReceiver>()->ApplyDamage(1000);
  EXPECT_EQ(RobotDestroy::robotscore, 0);
  // A humanoid's death lowers the robot count alone; the traffic car count is for robots killed as
  // cars.
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 0);
  EXPECT_TRUE(ai.dead);
  EXPECT_FALSE(ai.HumanoidAI->getComponent<HumanoidAI>()->shoot);
  EXPECT_TRUE(ai.HumanoidAIAnim->getBool("dead"));
  // The runs straddle the two deadlines: 9.95 s and 10.05 s around the tenth second, then 12.95 s
  // and 13.05 s around the thirteenth. A change to either delay must move these numbers too.
  runFor(9.95f);
  EXPECT_NE(o.getComponent<NavAgent>(), nullptr);
  runFor(0.1f);
  EXPECT_EQ(o.getComponent<NavAgent>(), nullptr);
  // With the agent gone and the body no longer kinematic, physics moves the corpse, which is how
  // it goes limp.
  EXPECT_FALSE(o.getComponent<RigidBody>()->isKinematic());
  EXPECT_EQ(o.layer(), 2);
  Ref<Object> body = &o;
  runFor(2.9f);
  EXPECT_TRUE(body);
  runFor(0.1f);
  EXPECT_FALSE(body);
  EXPECT_EQ(RobotDestroy::robotscore, 0);
}

TEST_F(RobotTest, TheHumanoidAimsAndGripsItsGunOnlyWhileFiring) {
  MyThirdPersonCharacter& body = robotBody();
  RobotAI& ai = robot({0, 0, 25});
  ASSERT_TRUE(runUntil([&] { return humanoidShown(ai); }, 5));
  auto* fighter = ai.HumanoidAI->getComponent<HumanoidAI>();
  ASSERT_TRUE(runUntil([&] { return fighter->shoot; }, 3));
  // Gives the pose time to follow the shoot flag before the hand and gun are read.
  frames(2);
  const IkTarget& hand = ai.HumanoidAIAnim->ikGoals(1)[IkGoal::LeftHand];
  EXPECT_EQ(hand.positionWeight, 1);
  EXPECT_EQ(hand.position, fighter->LeftIks[fighter->CurrentWeapon]->transform().position());
  const Transform& gun = fighter->currentGun()->transform();
  const Vector3 aim = player->transform().position() + fighter->TargetOffsetToUse - gun.position();
  // A dot product of 0.999 between unit vectors allows about 2.6 degrees of error in the aim.
  EXPECT_GT(dot(gun.forward(), aim.normalized()), 0.999f);
  EXPECT_GT(fighter->currentWeapon()->getComponent<WeaponLauncher>()->shotsFired(), 0);
  // The target's death ends the firing, and the grip and the gun's pose must go with it: the hand
  // weight falls to 0 and the gun returns to the rotation kept in IniPositions.
  body.dead = true;
  frames(2);
  EXPECT_FALSE(fighter->shoot);
  EXPECT_EQ(ai.HumanoidAIAnim->ikGoals(1)[IkGoal::LeftHand].positionWeight, 0);
  EXPECT_EQ(gun.localRotation(), fighter->IniPositions[fighter->CurrentWeapon]);
}

// Sets up a spawner with three points, a distance range of 50 to 90 and a delay of 1 s, in single
// or repeated mode. Robots are counted by component over the whole world, so one from any source
// would be included.
class RobotSpawner : public EnemyScene {
 protected:
  TransformableAISpawner& spawner(bool single) {
    auto& s = world->createObject("TransformableAISpawner").addComponent<TransformableAISpawner>();
    s.Target = player;
    s.RobotAITemplate = asset("EnemyRobot");
    s.SpawnPoints = {&point({0, 0, 90}), &point({0, 0, 60}), &point({60, 0, 0})};
    s.MinDist = 50;
    s.MaxDist = 90;
    s.SpawnDelay = 1;
    s.SpawnSingle = single;
    return s;
  }
  int robots() const { return static_cast<int>(world->findObjectsOfType<RobotAI>().size()); }
};

TEST_F(RobotSpawner, RepeatedModeSpawnsWithoutLimitAndKeepsOldTargets) {
  auto& s = spawner(false);
  runFor(1.1f);
  ASSERT_EQ(robots(), 1);
  RobotAI* first = s.lastSpawned()->getComponent<RobotAI>();
  EXPECT_NEAR(distance(s.lastSpawned()->transform().position(), {0, 0, 60}), 0, 0.5f);
  Object& vehicle = world->createObject("Vehicle");
  // The switch reaches robots spawned from now on; the first one keeps the player, as the last two
  // checks show.
  s.SwitchTarget(&vehicle);
  runFor(10);
  EXPECT_EQ(robots(), 10);
  EXPECT_EQ(first->Target.get(), player);
  EXPECT_EQ(s.lastSpawned()->getComponent<RobotAI>()->Target.get(), &vehicle);
}

TEST_F(RobotSpawner, SingleModeRetargetsTheLastRobotAndItsHumanoid) {
  auto& s = spawner(true);
  runFor(1.1f);
  RobotAI* ai = s.lastSpawned()->getComponent<RobotAI>();
  ASSERT_TRUE(runUntil([&] { return ai->HumanoidAI->activeInHierarchy(); }, 15));
  // Three more spawn delays pass with the robot alive, and single mode must not add a second.
  runFor(3);
  EXPECT_EQ(robots(), 1);
  Object& vehicle = world->createObject("Vehicle");
  s.SwitchTarget(&vehicle);
  EXPECT_EQ(ai->Target.get(), &vehicle);
  EXPECT_EQ(ai->HumanoidAI->getComponent<HumanoidAI>()->Target.get(), &vehicle);
  const uint64_t firstId = ai->object().id();  // the new robot may reuse the freed address
  world->destroy(ai->object());
  // Once its robot is destroyed, single mode spawns a replacement within about one delay, so the
  // count is 1 again but the id differs.
  runFor(1.1f);
  EXPECT_EQ(robots(), 1);
  EXPECT_NE(s.lastSpawned()->id(), firstId);
}

}  // namespace
}  // namespace mc::test

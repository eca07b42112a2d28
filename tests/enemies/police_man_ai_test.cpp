/*
 * Follows a police man from taking over after his car exit through chasing, aiming and firing to
 * his death and removal. The fixture skips most of the exit by starting its animation near the
 * end, then hands over the behaviour component. The tests place the player, give it a robot or
 * dragon body where one is needed, step frames and read the man's state, his gun's direction and
 * the shots of his launchers. Several checks depend on exact frames, since deciding to shoot and
 * firing happen in successive frames.
 */
#include "enemies/police_man_ai.h"

#include <set>

#include "enemies/damage_receiver.h"
#include "enemies/enemy_scene.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/police_man_kick_start.h"
#include "platform/animation/animator.h"
#include "platform/kits/weapons/weapon_launcher.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigid_body.h"

namespace mc::test {
namespace {

class PoliceManTest : public EnemyScene {
 protected:
  // A man who got out of his car: behaviour, agent and damage receiver on.
  PoliceManAI& man(Vector3 at) {
    Object& o = spawn("PoliceMan", at);
    // Starts at 99 % of the get-out animation, past the 98 % at which PoliceManKickStart hands
    // over, so two frames are enough.
    o.getComponent<Animator>()->play("GettingOutOfVehicle", 0, 0.99f);
    o.getComponent<PoliceManKickStart>()->Target = player;
    frames(2);
    auto* ai = o.getComponent<PoliceManAI>();
    EXPECT_TRUE(ai->enabled());
    return *ai;
  }
};

TEST_F(PoliceManTest, DiesOnceGoesLimpAtThreeSecondsAndIsGoneAtSix) {
  auto& spawner = world->createObject("Spawner").addComponent<PoliceAISpawner>();
  // With a cap of 0 the spawner brings no cars; it is here only for its list and its count.
  spawner.SpawnCount = 0;
  spawner.count = 2;
  PoliceManAI& ai = man({0, 0, 20});
  ai.PAIS = &spawner;
  spawner.PoliceManAIs.push_back(&ai);
  Object& o = ai.object();
  PoliceDestroy::policescore = 3;
  auto* receiver = o.getComponent<DamageReceiver>();
  // From 100 the hits give 50, 0 and -50. At 0 he still takes damage, so it is the third hit that
  // kills him, and the score drops just once.
  for (int hit = 0; hit < 4; ++hit) receiver->ApplyDamage(50);  // the fourth is ignored
  EXPECT_EQ(receiver->hp, -50);
  EXPECT_TRUE(ai.dead);
  EXPECT_EQ(PoliceDestroy::policescore, 2);
  frames(1);
  EXPECT_TRUE(o.getComponent<Animator>()->getBool("dead"));
  // With the single frame before it this stays just short of 3 s after death; the next 0.1 s
  // crosses it.
  runFor(2.95f);
  EXPECT_NE(o.getComponent<NavAgent>(), nullptr);
  EXPECT_EQ(spawner.PoliceManAIs.size(), 1u);
  runFor(0.1f);
  // Limp: out of the spawner's list, falling freely on the layer of `none`, no agent.
  EXPECT_EQ(o.getComponent<NavAgent>(), nullptr);
  EXPECT_TRUE(spawner.PoliceManAIs.empty());
  EXPECT_EQ(spawner.count, 1);
  EXPECT_EQ(o.layer(), 2);
  EXPECT_FALSE(o.getComponent<RigidBody>()->isKinematic());
  EXPECT_TRUE(o.getComponent<RigidBody>()->useGravity());
  // The Ref turns false once the object is destroyed, whereas the plain reference must not be used
  // after that.
  Ref<Object> gone = &o;
  runFor(2.9f);
  EXPECT_TRUE(gone);
  runFor(0.1f);
  EXPECT_FALSE(gone);
  EXPECT_EQ(PoliceDestroy::policescore, 2);
}

TEST_F(PoliceManTest, ChasesAndFacesHisTargetWithoutFiringAtAVehicle) {
  PoliceManAI& ai = man({0, 0, 0});
  player->transform().setPosition({30, 0, 30});  // neither the robot nor the dragon
  runFor(12);
  const Vector3 at = ai.transform().position();
  EXPECT_LT(distance(at, player->transform().position()), 10.5f);
  const Vector3 toTarget = (player->transform().position() - at).normalized();
  // A dot product above 0.95 means he faces within about 18 degrees of the target.
  EXPECT_GT(dot(ai.transform().forward(), toTarget), 0.95f);
  EXPECT_FALSE(ai.shoot);
}

// Sums over the whole weapon list, so the result does not depend on which weapon was picked; each
// listed object needs a WeaponLauncher.
int shotsFired(const PoliceManAI& ai) {
  int n = 0;
  for (const Ref<Object>& w : ai.WeaponLists) n += w->getComponent<WeaponLauncher>()->shotsFired();
  return n;
}

TEST_F(PoliceManTest, FiresAtALivingRobotOnlyOnceHisUpperBodyAimsAndAimsTheGun) {
  MyThirdPersonCharacter& robot = robotBody();
  player->transform().setPosition({0, 0, 6});  // inside his stopping distance: he stands
  PoliceManAI& ai = man({0, 0, 0});
  Animator& anim = *ai.ThisAnim;
  // Restarts the upper-body layer at 0, so the test sees the whole stretch up to 10 %, during
  // which he must hold fire.
  anim.play("rifle idle", 1, 0);
  frames(1);
  while (anim.getCurrentNormalizedTime(1) <= 0.1f) {
    EXPECT_FALSE(ai.shoot);
    frames(1);
  }
  EXPECT_EQ(shotsFired(ai), 0);
  frames(1);
  EXPECT_TRUE(ai.shoot);  // decided past 10 %, fired in the frame after
  frames(1);
  EXPECT_EQ(shotsFired(ai), 1);
  // The gun looks at the robot's position plus the offset, keeping its roll.
  const Transform& gun = ai.GunsLists[ai.CurrentWeapon]->transform();
  // The robot is aimed at with TargetOffsetToUse added to its position, unlike the dragon in the
  // next test.
  const Vector3 aim = player->transform().position() + ai.TargetOffsetToUse - gun.position();
  EXPECT_GT(dot(gun.forward(), aim.normalized()), 0.999f);
  runFor(2);
  EXPECT_GT(shotsFired(ai), 2);
  robot.dead = true;
  frames(1);
  EXPECT_FALSE(ai.shoot);
  // Taken after shoot has gone false, so any later shot at the dead robot would raise the count.
  const int fired = shotsFired(ai);
  runFor(2);
  EXPECT_EQ(shotsFired(ai), fired);
  EXPECT_EQ(gun.localRotation(), ai.IniPositions[ai.CurrentWeapon]);  // back at rest
}

TEST_F(PoliceManTest, ADragonIsAimedAtItsOwnPositionAndNotFiredAtOnceDead) {
  DragonController& dragon = dragonBody();
  player->transform().setPosition({0, 0, 6});
  PoliceManAI& ai = man({0, 0, 0});
  ASSERT_TRUE(runUntil([&] { return ai.shoot; }, 3));
  // Shoot has only just been set; one more frame lets the gun turn before its direction is
  // measured.
  frames(1);
  const Transform& gun = ai.GunsLists[ai.CurrentWeapon]->transform();
  const Vector3 aim = player->transform().position() - gun.position();
  EXPECT_GT(dot(gun.forward(), aim.normalized()), 0.999f);
  dragon.dead = true;
  frames(1);
  EXPECT_FALSE(ai.shoot);
}

TEST_F(PoliceManTest, PicksAWeaponOnEachActivationAndHidesThemWhenSwitchedOff) {
  PoliceManAI& ai = man({0, 0, 0});
  std::set<int> picked;
  // Both indices must turn up within twenty activations. With an even choice between two, all
  // twenty would be alike only about once in 524,288 runs.
  for (int i = 0; i < 20; ++i) {
    ai.setEnabled(false);
    // Switching off hides the weapons at once, with no frame in between.
    for (const Ref<Object>& w : ai.WeaponLists) EXPECT_FALSE(w->activeSelf());
    ai.setEnabled(true);
    picked.insert(ai.CurrentWeapon);
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1}));
  // With one weapon left, 0 is the only valid index, so each activation must pick it.
  ai.WeaponLists.resize(1);
  for (int i = 0; i < 5; ++i) {
    ai.setEnabled(false);
    ai.setEnabled(true);
    EXPECT_EQ(ai.CurrentWeapon, 0);
  }
  ai.SelectWeapon(3);  // outside the list: ignored
  EXPECT_EQ(ai.CurrentWeapon, 0);
}

}  // namespace
}  // namespace mc::test

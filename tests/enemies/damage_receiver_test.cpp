/*
 * Checks what happens as damage brings an object's hit points to zero and below: sounds, death
 * effect, removal, score counters and, for a driven vehicle, the request for the failure dialog.
 * Helpers create a receiver, run a frame so that it starts, and apply damage directly, without
 * weapons or collisions. The score counters are static and shared by the tests, so the base scene
 * zeroes them and tests set the ones they need. Removal is checked a frame later, because a
 * destroyed object lasts until the end of its frame.
 */
#include "enemies/damage_receiver.h"

#include "enemies/enemy_scene.h"
#include "enemies/robot_ai.h"
#include "enemies/vehicle_kit_link.h"
#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/image.h"

namespace mc::test {
namespace {

class DamageReceiverTest : public EnemyScene {
 protected:
  DamageReceiver& receiver(const std::string& name, int hp = 100) {
    Object& o = world->createObject(name);
    // The 90-degree heading lets a test tell the object's own rotation from that of the effect,
    // whose heading is 0.
    o.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto& r = o.addComponent<DamageReceiver>();
    // HP is the starting amount and has to be set before the first frame; the running value is hp.
    r.HP = hp;
    return r;
  }
  DamageReceiver& wreck(bool canDestroy, EffectRotations rotation = EffectRotations::Effect) {
    DamageReceiver& r = receiver("TrafficCar");
    r.Effect = asset("EnemyCarExplosion");
    r.CanDestroy = canDestroy;
    r.UseRotationOf = rotation;
    frames(1);
    return r;
  }
};

TEST_F(DamageReceiverTest, HitsBelowZeroAreIgnoredAndZeroTakesOneMore) {
  DamageReceiver& r = receiver("Crate");
  r.HitSound = {{"hit_a"}, {"hit_b"}};
  frames(1);
  EXPECT_EQ(r.hp, 100);
  // From 100 the hits give 50, 0 and -50. A receiver at exactly 0 still takes a hit, but one below
  // 0 ignores it, so the fourth changes nothing.
  for (int expected : {50, 0, -50, -50}) {
    r.ApplyDamage(50);
    EXPECT_EQ(r.hp, expected);
  }
  auto& audio = AudioSystem::of(*world);
  // The sound may be either clip, so the two counts are added: four hits, three of them accepted,
  // three sounds.
  EXPECT_EQ(audio.count(AudioEvent::Kind::PlayAtPoint, "hit_a") +
                audio.count(AudioEvent::Kind::PlayAtPoint, "hit_b"),
            3);
}

TEST_F(DamageReceiverTest, AWreckIsRemovedAndCountedOnceWhateverHitsFollow) {
  for (bool canDestroy : {true, false}) {
    SCOPED_TRACE(canDestroy ? "destroyed" : "deactivated");
    ScoreScript::DeadTrafficCarCount = 5;
    DamageReceiver& r = wreck(canDestroy);
    // The reference turns empty once the object is destroyed, so it can be tested after the frame,
    // when r may no longer be valid.
    Ref<Object> car = &r.object();
    r.ApplyDamage(100);
    r.ApplyDamage(0);  // a second hit at 0 before the end of the frame
    // The count goes from 5 to 4 although two hits landed, so the second one must not count the
    // wreck again.
    EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 4);
    frames(1);
    EXPECT_EQ(static_cast<bool>(car), !canDestroy);
    if (car) {
      EXPECT_FALSE(car->activeSelf());
    }
  }
}

TEST_F(DamageReceiverTest, TheDeathEffectTakesTheRotationAsked) {
  struct Case {
    EffectRotations rotation;
    int effects;
    float heading;
  };
  // The value 7 matches neither named choice, and in that case no effect is expected at all.
  for (Case c : {Case{EffectRotations::Effect, 1, 0}, Case{EffectRotations::Self, 1, 90},
                 Case{static_cast<EffectRotations>(7), 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.rotation));
    DamageReceiver& r = wreck(true, c.rotation);
    const Vector3 at = r.transform().position();
    r.ApplyDamage(100);
    Object* effect = world->find("EnemyCarExplosion");
    EXPECT_EQ(effect != nullptr, c.effects == 1);
    if (effect) {
      EXPECT_EQ(effect->transform().position(), at);
      EXPECT_NEAR(effect->transform().eulerAngles().y, c.heading, 0.01f);
      // Removes the effect so that the next case's lookup by name cannot find this one.
      world->destroy(*effect);
    }
    frames(1);
  }
}

TEST_F(DamageReceiverTest, ARobotWithADeathEffectTakesTheRemovalBranchOnly) {
  // Both counters start at 1 so that the one that drops shows which branch ran: the traffic count
  // reaches 0 while the robot score stays.
  RobotDestroy::robotscore = 1;
  ScoreScript::DeadTrafficCarCount = 1;
  Object& o = spawn("EnemyRobot", {0, 0, 50});
  auto* r = o.getComponent<DamageReceiver>();
  r->Effect = asset("EnemyCarExplosion");
  frames(1);
  r->ApplyDamage(1000);
  EXPECT_EQ(RobotDestroy::robotscore, 1);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 0);
  // The robot's own death routine must not have run as well.
  EXPECT_FALSE(o.getComponent<RobotAI>()->dead);
}

TEST_F(DamageReceiverTest, ThePlayersFormsDieByThemselvesAndCountNothing) {
  for (bool isDragon : {false, true}) {
    SCOPED_TRACE(isDragon ? "dragon" : "robot");
    Object& body = world->createObject("Body");
    // Kinematic, so that gravity does not move the body during the frame.
    body.addComponent<RigidBody>().setIsKinematic(true);
    body.addComponent<CapsuleCollider>();
    // A pointer to whichever form's flag is in use lets one set of checks serve both.
    bool* dead = isDragon ? &body.addComponent<DragonController>().dead
                          : &body.addComponent<MyThirdPersonCharacter>().dead;
    auto& r = body.addComponent<DamageReceiver>();
    frames(1);
    r.ApplyDamage(100);
    EXPECT_TRUE(*dead);
    EXPECT_EQ(
        ScoreScript::DeadTrafficCarCount + RobotDestroy::robotscore + PoliceDestroy::policescore,
        0);
    world->destroy(body);
    frames(1);
  }
}

TEST_F(DamageReceiverTest, ThePlayerKeepsItsHitPointsAcrossDeactivation) {
  auto& bar = world->createObject("HealthBar").addComponent<Image>();
  DamageReceiver& player = receiver("PlayerBody");
  player.object().setTag("Player");
  player.HealthBar = &bar;
  DamageReceiver& other = receiver("Other");
  frames(1);
  player.ApplyDamage(30);
  other.ApplyDamage(30);
  // 30 damage out of 100 leaves 70, a fill of 0.7.
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.7f);
  for (DamageReceiver* r : {&player, &other}) {
    r->object().setActive(false);
    r->object().setActive(true);
  }
  // Switching off and on refills the other receiver to 100, while the one tagged "Player" keeps
  // its 70 and its bar.
  EXPECT_EQ(player.hp, 70);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.7f);
  EXPECT_EQ(other.hp, 100);
}

class DrivenVehicle : public DamageReceiverTest {
 protected:
  DrivenVehicle() {
    link = VehicleKitLink::instance();
    // Here an object counts as the driven vehicle by its name alone, so a receiver called
    // "Vehicle" takes that path.
    VehicleKitLink::instance().isVehicle = [](const Object& o) { return o.name() == "Vehicle"; };
    VehicleKitLink::instance().drivingButtons = [](World& w) { return w.find("DrivingButtons"); };
    buttons = &world->createObject("DrivingButtons");
    dialogs = &world->createObject("GameDialogs").addComponent<GameDialogs>();
    manager = &world->createObject("GameManager").addComponent<GameManager>();
  }
  ~DrivenVehicle() override { VehicleKitLink::instance() = link; }

  VehicleKitLink link;
  Object* buttons = nullptr;
  GameDialogs* dialogs = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(DrivenVehicle, ItsWreckAsksForTheFailureOnlyWhileNoneIsPending) {
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failure pending" : "no failure yet");
    // The buttons, the pending call and the dialog flag outlive a pass of the loop, so each pass
    // sets them afresh.
    buttons->setActive(true);
    manager->cancelInvoke();
    dialogs->checkfail = failing;
    ScoreScript::DeadTrafficCarCount = 1;
    DamageReceiver& r = receiver("Vehicle");
    r.Effect = asset("EnemyCarExplosion");
    r.CanDestroy = true;
    frames(1);
    r.ApplyDamage(100);
    EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 0);
    // The failure is scheduled on the manager when none is pending; with checkfail already set, no
    // second request may be made.
    EXPECT_EQ(manager->isInvoking("OnFail"), !failing);
    EXPECT_FALSE(buttons->activeSelf());
    // Lets the wreck's removal finish before the next pass creates another object of the same
    // name.
    frames(1);
  }
}

TEST_F(DrivenVehicle, WithoutADeathEffectItIsOnlySwitchedOff) {
  DamageReceiver& r = receiver("Vehicle");
  frames(1);
  r.ApplyDamage(100);
  // With no Effect set the object is deactivated, and neither the failure request nor the hiding
  // of the driving buttons takes place.
  EXPECT_FALSE(r.object().activeSelf());
  EXPECT_FALSE(manager->isInvoking("OnFail"));
  EXPECT_TRUE(buttons->activeSelf());
}

}  // namespace
}  // namespace mc::test

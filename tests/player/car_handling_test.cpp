#include <gtest/gtest.h>

#include "enemies/damage_receiver.h"
#include "flow/score_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/math/math_expect.h"
#include "platform/navigation/nav_agent.h"
#include "player/car_handling.h"
#include "player/hand_pick_up.h"
#include "player/kick_imact.h"
#include "robot_scene.h"

namespace mc::test {
namespace {

constexpr int kEnemyLayer = 8;

// The robot at the origin facing +z, with cars placed in reach of its hand or foot.
class CarHandling : public PlayerScene {
 protected:
  CarHandling() {
    character = &robot();
    settle();
    hand = world->find("RightHand")->getComponent<HandPickUp>();
    foot = world->find("RightFoot")->getComponent<KickImact>();
  }

  // A car body of 2 x 1.5 x 4.6 m standing on the ground, facing +z.
  Object& car(const std::string& tag, Vector3 position, float mass, bool kinematic) {
    Object& o = world->createObject(tag + " car");
    o.setTag(tag);
    o.setLayer(kEnemyLayer);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2, 1.5f, 4.6f});
    box.setCenter({0, 0.75f, 0});
    auto& rb = o.addComponent<RigidBody>();
    rb.setMass(mass);
    rb.setIsKinematic(kinematic);
    rb.setUseGravity(!kinematic);
    return o;
  }
  DamageReceiver& hurtable(Object& o, int hp) {
    auto& receiver = o.addComponent<DamageReceiver>();
    receiver.HP = hp;
    receiver.hp = hp;
    return receiver;
  }

  // A kick press, run until the kick plays.
  void kick() {
    tap("kick");
    ASSERT_TRUE(until([&] { return state(character->object()) == "KB_p_MidKickFront_R"; }, 5));
  }
  BoxCollider& kickTrigger() { return *character->kickCollider; }
  BoxCollider& handTrigger() { return *character->HandCollider; }
  const Animator& anim() { return *character->getComponent<Animator>(); }
  // Frames until `done` holds; false after `limit` frames.
  template <class Done>
  bool until(Done done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  MyThirdPersonCharacter* character = nullptr;
  HandPickUp* hand = nullptr;
  KickImact* foot = nullptr;
};

TEST_F(CarHandling, APoliceCarIsHeldInTheHoldingPoseAndThrownOnce) {
  Object& police = car("PoliceCar", {0, 0, 5}, 1200, true);
  police.addComponent<NavAgent>();
  character->PickTheCar();
  ASSERT_TRUE(until([&] { return bool(hand->Car); }));
  EXPECT_EQ(hand->Car.get(), &police);
  EXPECT_EQ(police.transform().parent(), &hand->transform());
  const Transform& pose = hand->Ref->transform();
  expectNear(police.transform().localPosition(), pose.localPosition());
  RigidBody& rb = *police.getComponent<RigidBody>();
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_FALSE(rb.useGravity());
  EXPECT_FALSE(handTrigger().enabled()) << "one pick-up holds one car";
  frames(1);
  EXPECT_EQ(police.getComponent<NavAgent>(), nullptr) << "the agent would drive it off the hand";

  // It follows the hand while the robot walks.
  stick(0, 1);
  runFor(1);
  stick(0, 0);
  expectNear(police.transform().position(), pose.position(), 1e-3f);

  runFor(1.5f);  // "car pick" plays out
  ASSERT_EQ(state(character->object(), 2), "car pick");
  character->ThrowTheCar();
  ASSERT_TRUE(until([&] { return !hand->Car; }));
  EXPECT_EQ(state(character->object(), 2), "car throw");
  EXPECT_EQ(police.transform().parent(), nullptr);
  EXPECT_EQ(rb.mass(), 2500.0f);
  EXPECT_TRUE(rb.useGravity());
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_TRUE(rb.continuousCollision());
  EXPECT_EQ(hand->bx.get(), police.getComponent<BoxCollider>());
  frames(1);
  // 8,000,000 N over one 0.02 s step on 2,500 kg, along the robot's forward.
  const Vector3 forward = character->transform().forward();
  const float speed = dot(rb.velocity(), forward);
  EXPECT_NEAR(speed, 64, 0.5f);
  EXPECT_GT(rb.angularVelocity().magnitude(), 1) << "spun about its own forward";
  runFor(0.5f);  // the rest of "car throw" pushes nothing more
  EXPECT_LT(dot(rb.velocity(), forward), speed + 0.01f);
}

// The live car stays hidden for good; the hand holds and throws a copy of its wreck, a dynamic
// body without gravity that follows the hand, its collider off until a fifth of a second into
// the flight.
TEST_F(CarHandling, ATrafficCarIsReplacedByItsWreckInTheHand) {
  Object& live = spawn("TrafficCar", {0, 0, 5});
  frames(2);
  character->PickTheCar();
  ASSERT_TRUE(until([&] { return bool(hand->Car); }));
  Object& wreck = *hand->Car;
  EXPECT_NE(&wreck, &live);
  EXPECT_EQ(wreck.getComponent<TrafficCar>(), nullptr) << "a copy of the wreck template";
  EXPECT_FALSE(live.activeSelf());
  std::vector<std::string> said;
  for (const LogLine& line : world->log().lines())
    if (line.text.rfind("col", 0) == 0) said.push_back(line.text);
  EXPECT_EQ(said, (std::vector<std::string>{"col is TrafficCar", "col is col.gameobject is ",
                                            "col1 is col.gameobject is "}));
  RigidBody& rb = *wreck.getComponent<RigidBody>();
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_FALSE(rb.useGravity());
  BoxCollider& box = *wreck.getComponent<BoxCollider>();
  EXPECT_FALSE(box.enabled());
  stick(0, 1);
  runFor(1);
  stick(0, 0);
  expectNear(wreck.transform().position(), hand->Ref->transform().position(), 1e-3f);
  runFor(1);
  character->ThrowTheCar();
  ASSERT_TRUE(until([&] { return !hand->Car; }));
  EXPECT_EQ(rb.mass(), 2500.0f);
  EXPECT_TRUE(rb.useGravity());
  runFor(0.18f);
  EXPECT_FALSE(box.enabled()) << "clear of the robot first";
  EXPECT_GT(rb.velocity().z, 50);
  runFor(0.04f);
  EXPECT_TRUE(box.enabled());
  runFor(3);
  EXPECT_FALSE(live.activeSelf());
}

// The pick-up button may come back while a car is held (a car under the probe): a second pick
// leaves the held car in the hand, to be thrown, instead of stranding it there for good.
TEST_F(CarHandling, AFullHandTakesNoSecondCar) {
  Object& first = car("PoliceCar", {0, 0, 5}, 1200, true);
  character->PickTheCar();
  ASSERT_TRUE(until([&] { return bool(hand->Car); }));
  runFor(1.7f);
  Object& second = car("PoliceCar", {0, 0, 5}, 1200, true);
  character->PickTheCar();
  runFor(0.5f);
  EXPECT_EQ(hand->Car.get(), &first);
  EXPECT_EQ(second.transform().parent(), nullptr);
  EXPECT_FALSE(handTrigger().enabled());
}

TEST_F(CarHandling, ATrafficCarWithoutTheKitsControllerIsHeldWhole) {
  Object& traffic = car("TrafficCar", {0, 0, 5}, 1500, false);
  character->PickTheCar();
  ASSERT_TRUE(until([&] { return bool(hand->Car); }));
  EXPECT_EQ(hand->Car.get(), &traffic);
  EXPECT_TRUE(traffic.getComponent<RigidBody>()->isKinematic());
  EXPECT_TRUE(world->log().contains("col is TrafficCar car"));
  EXPECT_FALSE(world->log().contains("col is col.gameobject is ")) << "no wreck copy";
}

TEST_F(CarHandling, TheHandIgnoresWhatIsNotACarAndAThrowWithoutACarDoesNothing) {
  Object& man = car("PoliceMan", {0, 0, 5}, 80, false);
  character->PickTheCar();
  runFor(0.5f);
  EXPECT_FALSE(hand->Car);
  EXPECT_TRUE(handTrigger().enabled()) << "open for a car touched later";
  EXPECT_EQ(man.transform().parent(), nullptr);
  runFor(1.5f);
  character->ThrowTheCar();
  runFor(1.5f);
  EXPECT_EQ(state(character->object(), 2), "Empty");
}

struct KickCase {
  const char* name;
  const char* tag;
  float mass;
  bool kinematic;
  Vector3 velocity;  // after the push step, in the robot's frame (x right, y up, z forward)
};

class CarKicks : public CarHandling, public ::testing::WithParamInterface<KickCase> {};

// The push of the table over one 0.02 s step: traffic car 150,000,000 forward and 1,750,000 up,
// police car 6,000,000 and 900,000; masses chosen to stay under the launch cap.
TEST_P(CarKicks, PushLiftAndDamageFollowTheTable) {
  const KickCase& k = GetParam();
  // A kinematic car just clear of the ground, so no contact adds to the push in its step.
  Object& target = car(k.tag, {0.8f, k.kinematic ? 0.1f : 0, 4}, k.mass, k.kinematic);
  DamageReceiver& receiver = hurtable(target, 200);
  target.addComponent<AudioSource>();
  RigidBody& rb = *target.getComponent<RigidBody>();
  rb.setAngularDrag(0);
  frames(1);
  kick();
  ASSERT_TRUE(until([&] { return receiver.hp < 200; }, 10));
  EXPECT_EQ(receiver.hp, 150);
  EXPECT_FALSE(kickTrigger().enabled()) << "a kick hits at most one car";
  EXPECT_FALSE(rb.isKinematic());
  EXPECT_TRUE(rb.useGravity());
  frames(1);
  // Gravity acts in the same step for a dynamic body.
  expectNear(rb.velocity(), k.velocity + Vector3(0, -9.81f * kStep, 0), 0.05f);
  EXPECT_GT(rb.angularVelocity().magnitude(), 0.01f) << "spun";
  EXPECT_EQ(world->system<AudioSystem>().count(AudioEvent::Kind::Play, "explosion"), 1)
      << "the kick sound";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarKicks,
    ::testing::Values(KickCase{"TrafficCar", "TrafficCar", 100'000, false, {0, 0.35f, 30}},
                      KickCase{"KinematicPoliceCar", "PoliceCar", 4000, true, {0, 4.5f, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarHandling, AKickedCarNeverLeavesFasterThanTheLaunchCap) {
  Object& target = car("TrafficCar", {0.8f, 0, 4}, 1500, false);
  RigidBody& rb = *target.getComponent<RigidBody>();
  frames(1);
  kick();
  runFor(0.1f);
  EXPECT_NEAR(rb.velocity().magnitude(), car_handling::kMaxLaunchSpeed, 2)
      << "150,000,000 N would give 1.5 t 2,000 m/s";
  EXPECT_TRUE(rb.continuousCollision());
}

TEST_F(CarHandling, AKickTouchingAPoliceManFirstStaysOpenForACarLater) {
  car("PoliceMan", {0.8f, 0, 3}, 80, true);
  Object& traffic = car("TrafficCar", {0.8f, 0, 20}, 100'000, false);
  kick();
  runFor(0.1f);
  EXPECT_TRUE(kickTrigger().enabled()) << "the police man leaves it open";
  traffic.transform().setPosition({0.8f, 0, 4});
  runFor(0.1f);
  EXPECT_FALSE(kickTrigger().enabled());
  EXPECT_GT(traffic.getComponent<RigidBody>()->velocity().z, 20);
}

TEST_F(CarHandling, AKickClosesItsTriggerPastTheActiveWindow) {
  kick();
  ASSERT_EQ(state(character->object()), "KB_p_MidKickFront_R");
  EXPECT_TRUE(kickTrigger().enabled());
  ASSERT_TRUE(until([&] { return !kickTrigger().enabled(); }, 60));
  EXPECT_EQ(state(character->object()), "KB_p_MidKickFront_R");
  EXPECT_GT(anim().getCurrentStateInfo(0).normalizedTime, 0.48f);
  EXPECT_LT(anim().getCurrentStateInfo(0).normalizedTime, 0.52f);
}

TEST_F(CarHandling, CarsWithoutABodyAreIgnoredAndWithoutAReceiverArePushedUnhurt) {
  Object& shell = world->createObject("shell");
  shell.setTag("TrafficCar");
  shell.transform().setPosition({0.8f, 0.75f, 4});
  shell.addComponent<BoxCollider>().setSize({2, 1.5f, 4.6f});
  kick();
  runFor(0.1f);
  EXPECT_TRUE(kickTrigger().enabled()) << "a car without a body leaves the trigger open";
  world->destroy(shell);
  Object& bare = car("TrafficCar", {0.8f, 0, 4}, 100'000, false);
  runFor(0.1f);
  EXPECT_FALSE(kickTrigger().enabled());
  EXPECT_GT(bare.getComponent<RigidBody>()->velocity().z, 20);
}

// The trigger closes on the first of the car's colliders: its second (the cabin on a child)
// touches in the same step but deals no second hit, and the car counts once.
TEST_F(CarHandling, AKickOnATrafficCarDeals50AndADestroyedCarCountsOnce) {
  ScoreScript::DeadTrafficCarCount = 3;
  Object& traffic = car("TrafficCar", {0.8f, 0, 4}, 1500, false);
  Object& cabin = world->createObject("cabin", &traffic.transform());
  cabin.setTag("TrafficCar");
  cabin.transform().setLocalPosition({0, 1.8f, 0});
  cabin.addComponent<BoxCollider>().setSize({1.8f, 0.8f, 2.5f});
  DamageReceiver& receiver = hurtable(traffic, 100);
  receiver.Effect = TemplateRef{world->templates().get("EnemyCarExplosion")};
  receiver.CanDestroy = false;
  frames(1);
  kick();
  ASSERT_TRUE(until([&] { return receiver.hp < 100; }, 10));
  EXPECT_EQ(receiver.hp, 50);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 3);
  runFor(1.5f);
  traffic.transform().setPosition({0.8f, 0, 4});
  traffic.getComponent<RigidBody>()->setVelocity(Vector3::zero());
  frames(1);
  kick();
  ASSERT_TRUE(until([&] { return !traffic.activeSelf(); }, 10));
  EXPECT_EQ(receiver.hp, 0);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 2);
  runFor(1);
  EXPECT_EQ(ScoreScript::DeadTrafficCarCount, 2);
}

}  // namespace
}  // namespace mc::test

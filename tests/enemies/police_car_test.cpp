#include "enemies/police_car.h"

#include <string>
#include <vector>

#include "enemies/damage_receiver.h"
#include "enemies/enemy_scene.h"
#include "enemies/police_ai_spawner.h"
#include "enemies/police_man_ai.h"
#include "enemies/police_man_kick_start.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"

namespace mc::test {
namespace {

class PoliceCarTest : public EnemyScene {
 protected:
  PoliceCarTest() {
    spawnerObject = &world->createObject("PoliceAISpawner");
    spawner = &spawnerObject->addComponent<PoliceAISpawner>();
    spawner->Target = player;
    spawner->SpawnCount = 0;
  }
  PoliceCar& car(Vector3 at) {
    PoliceCar* c = spawn("PoliceCar", at).getComponent<PoliceCar>();
    c->Target = player;
    c->PAIS = spawner;
    spawner->PoliceCarAIs.push_back(c);
    return *c;
  }
  Object* firstMan() const { return world->findWithTag("PoliceMan"); }

  Object* spawnerObject = nullptr;
  PoliceAISpawner* spawner = nullptr;
};

TEST_F(PoliceCarTest, ReleasesOneManAfterACompleteStopAndParks) {
  PoliceCar& c = car({0, 0, 60});
  Object& carObject = c.object();
  Animator* anim = c.CarAnim.get();
  ASSERT_TRUE(runUntil([&] { return c.released(); }, 20));
  // The release frame: doors opening, the man at the door point, handed target and spawner.
  const Vector3 door = carObject.transform().find("DoorPoint")->position();
  EXPECT_LT(distance(carObject.transform().position(), player->transform().position()),
            c.TargetDistance);
  Object* man = firstMan();
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->transform().position(), door);
  auto* kick = man->getComponent<PoliceManKickStart>();
  EXPECT_EQ(kick->Target.get(), player);
  EXPECT_EQ(kick->OriginCar.get(), &c);
  EXPECT_EQ(kick->PolicManAi->PAIS.get(), spawner);
  ASSERT_EQ(spawner->PoliceManAIs.size(), 1u);
  frames(2);
  EXPECT_EQ(anim->getCurrentStateName(0), "Opening");
  // Parked: no driving logic, no agent, out of the spawner's cars; the doors stay animated.
  EXPECT_EQ(carObject.getComponent<PoliceCar>(), nullptr);
  EXPECT_EQ(carObject.getComponent<NavAgent>(), nullptr);
  EXPECT_TRUE(spawner->PoliceCarAIs.empty());
  EXPECT_NE(carObject.getComponent<Animator>(), nullptr);
  EXPECT_EQ(world->countWithTag("PoliceMan"), 1);
  // The man closes the doors from 60 % of his get-out and takes over at 98 %.
  ASSERT_TRUE(runUntil([&] { return anim->getCurrentStateName(0) == "Closing"; }, 3));
  EXPECT_GT(man->getComponent<Animator>()->getCurrentNormalizedTime(0), 0.6f);
  ASSERT_TRUE(runUntil([&] { return man->getComponent<PoliceManKickStart>() == nullptr; }, 3));
  auto* ai = man->getComponent<PoliceManAI>();
  EXPECT_TRUE(ai->enabled());
  EXPECT_EQ(ai->Target.get(), player);
  EXPECT_TRUE(man->getComponent<NavAgent>()->enabled());
  EXPECT_TRUE(man->getComponent<CapsuleCollider>()->enabled());
  EXPECT_TRUE(man->getComponent<DamageReceiver>()->enabled());
  EXPECT_EQ(man->getComponent<DamageReceiver>()->hp, 100);
}

// Four cars converging on an idle player: each comes to an exact stop within reach, lets its
// man out within moments of arriving, and parks clear of the others.
TEST_F(PoliceCarTest, SeveralCarsEachStopBesideTheOthersAndReleaseSoon) {
  const Vector3 starts[] = {{0, 0, 60}, {8, 0, 68}, {-8, 0, 64}, {2, 0, 76}};
  std::vector<Object*> cars;
  std::vector<float> reachedAt, releasedAt;
  for (const Vector3& at : starts) {
    cars.push_back(&car(at).object());
    reachedAt.push_back(-1);
    releasedAt.push_back(-1);
  }
  const float reach = cars[0]->getComponent<PoliceCar>()->TargetDistance;
  std::vector<Vector3> parkedAt(cars.size());
  for (int i = 0; i < 60 * 40; ++i) {
    frames(1);
    const float t = static_cast<float>(i + 1) * kDt;
    for (size_t c = 0; c < cars.size(); ++c) {
      const Vector3 at = cars[c]->transform().position();
      if (reachedAt[c] < 0 && distance(at, player->transform().position()) < reach)
        reachedAt[c] = t;
      if (releasedAt[c] < 0 && cars[c]->getComponent<PoliceCar>() == nullptr) {
        releasedAt[c] = t;
        parkedAt[c] = at;
      }
    }
  }
  for (size_t c = 0; c < cars.size(); ++c) {
    SCOPED_TRACE("car " + std::to_string(c));
    ASSERT_GE(reachedAt[c], 0);
    ASSERT_GE(releasedAt[c], 0);
    EXPECT_LT(releasedAt[c] - reachedAt[c], 3.0f);
    // Parked where it stopped, within reach, seconds later.
    EXPECT_EQ(cars[c]->transform().position(), parkedAt[c]);
    EXPECT_LT(distance(parkedAt[c], player->transform().position()), reach);
    for (size_t o = 0; o < c; ++o)
      EXPECT_GT(distance(parkedAt[c], parkedAt[o]), 2.0f) << "and car " << o;
  }
  EXPECT_EQ(count("PoliceMan"), 4);
}

TEST_F(PoliceCarTest, NeverReleasesWhileItsTargetKeepsItMoving) {
  PoliceCar& c = car({0, 0, 30});
  c.TargetDistance = 1000;  // always within reach
  for (int i = 0; i < 60 * 15; ++i) {
    const float t = static_cast<float>(i) * kDt;
    player->transform().setPosition({std::sin(t * 0.3f) * 60, 0, std::cos(t * 0.3f) * 60});
    frames(1);
    ASSERT_FALSE(c.released()) << "frame " << i;
  }
  EXPECT_EQ(firstMan(), nullptr);
}

TEST_F(PoliceCarTest, ExactlyAtTheReachRadiusTheReachStateIsKept) {
  // A car that cannot move: only the reach state decides whether it releases.
  Object& o = world->createObject("StandingCar");
  o.transform().setPosition({0, 0, 10});
  auto& c = o.addComponent<PoliceCar>();
  c.Target = player;
  c.TargetDistance = 10;
  c.PoliceMan = asset("PoliceMan");
  frames(30);  // exactly at the radius from the start: never within reach
  EXPECT_FALSE(c.reached());
  EXPECT_FALSE(c.released());
  // Within reach while pushed along: no release, since it is not at rest.
  for (int i = 0; i < 5; ++i) {
    o.transform().setPosition({0.1f * static_cast<float>(i + 1), 0, 10});
    player->transform().setPosition({0.1f * static_cast<float>(i + 1), 0, 5});
    frames(1);
    EXPECT_TRUE(c.reached());
    EXPECT_FALSE(c.released());
  }
  player->transform().setPosition({0.5f, 0, 0});
  frames(1);  // at rest exactly at the radius: still within reach, so it releases
  EXPECT_TRUE(c.reached());
  EXPECT_TRUE(c.released());
}

TEST_F(PoliceCarTest, OffTheMeshItLogsOnceAndParks) {
  PoliceCar& c = car({400, 0, 400});
  runFor(3);
  EXPECT_EQ(c.transform().position(), Vector3(400, 0, 400));
  int warnings = 0;
  for (const LogLine& line : world->log().lines())
    warnings += line.text.find("not on the navigation mesh") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(PoliceCarTest, AManThatNeverGetsOutStaysInert) {
  Object& man = spawn("PoliceMan", {0, 0, 5});
  man.getComponent<Animator>()->play("Locomotion");
  runFor(3);
  EXPECT_NE(man.getComponent<PoliceManKickStart>(), nullptr);
  EXPECT_FALSE(man.getComponent<PoliceManAI>()->enabled());
  EXPECT_FALSE(man.getComponent<NavAgent>()->enabled());
}

}  // namespace
}  // namespace mc::test

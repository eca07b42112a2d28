#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "zone/enemy_hit_check.h"
#include "zone/stats.h"
#include "zone/testing_root.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

// The fighter controller (tests/data/zone_assets/animators/fighter.json): "Strike" (1 s, looping)
// flags the hit at 0.4 and has no root motion; "Hurt" clears "Pain" and leaves at 0.9.
class ZoneHooks : public ZoneScene {
 protected:
  static constexpr double kStep = 1.0 / 64;  // exact normalised times

  ZoneHooks() {
    Object& o = world->createObject("Fighter");
    animator = &o.addComponent<Animator>();
    EXPECT_TRUE(animator->setController("fighter"));
    Object& bar = world->createObject("Bar", &o.transform());
    stats = &o.addComponent<zone::Stats>();
    stats->healthBar = bar.addComponent<MeshRenderer>();
    stats->healthTextures = {"a", "b", "c"};
    step(1);
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) world->frame(kStep);
  }
  // Frames until the hit flag shows, read and cleared as an owner would; -1 if never.
  int framesToHit(int limit) {
    for (int i = 1; i <= limit; ++i) {
      step(1);
      if (stats->hitCheck) {
        stats->hitCheck = false;
        return i;
      }
    }
    return -1;
  }

  Animator* animator;
  zone::Stats* stats;
};

TEST_F(ZoneHooks, AnAttackFlagsOneHitPerPassThroughTheState) {
  animator->setTrigger("Attack");
  // Entered on the first frame at time 0; 0.4 is passed at 26/64 = 0.406.
  EXPECT_EQ(framesToHit(64), 27);
  EXPECT_TRUE(animator->isCurrentState("Strike", 0));
  EXPECT_EQ(framesToHit(128), -1) << "a looping state reports once until it is left";
  EXPECT_FALSE(animator->applyRootMotion) << "RootMotionOff while in the state";

  animator->setBool("Stop", true);
  step(1);
  animator->setBool("Stop", false);
  EXPECT_TRUE(animator->isCurrentState("Idle", 0));
  EXPECT_TRUE(animator->applyRootMotion);
  animator->setTrigger("Attack");
  EXPECT_EQ(framesToHit(64), 27) << "entered again, it reports again";
}

TEST_F(ZoneHooks, AnAttackLeftBeforeItsTestTimeReportsNothing) {
  animator->setTrigger("Attack");
  step(20);  // 0.3
  animator->setBool("Stop", true);
  step(1);
  animator->setBool("Stop", false);
  EXPECT_EQ(framesToHit(64), -1);
}

TEST_F(ZoneHooks, PainIsClearedAndAOneShotLeavesForIdleOrRun) {
  for (bool idling : {false, true}) {
    animator->setBool("Idling", idling);
    animator->play("Hurt");
    step(1);
    animator->setTrigger("Pain");
    step(1);
    EXPECT_FALSE(animator->getBool("Pain")) << "cleared while in pain";
    float last = 0;  // the time of the last frame that stayed in the state
    for (int i = 0; i < 200 && animator->isCurrentState("Hurt", 0); ++i) {
      last = animator->getCurrentNormalizedTime(0);
      step(1);
    }
    EXPECT_TRUE(animator->isCurrentState(idling ? "Idle" : "Run", 0));
    EXPECT_LE(last, 0.9f);
    EXPECT_GT(last + kStep, 0.9f) << "left on the first frame past 0.9";
  }
}

TEST_F(ZoneHooks, TestingRootGluesRootMotionToTheFloorOrDropsIt) {
  // Driven directly: the root-motion pass of a state carrying the hook.
  Collider& ground = floor("Ground", {0, 0, 0}, {20, 0, 20});
  ZonePlayerController& player = playerAt({0, 0.1f, 0});
  player.getComponent<RigidBody>()->setIsKinematic(true);
  player.floor = ground;
  Animator& a = player.object().addComponent<Animator>();
  ASSERT_TRUE(a.setController("fighter"));
  step(1);
  zone::TestingRoot hook;
  const StateInfo state;
  hook.onStateEnter(a, state, 0);
  hook.onStateMove(a, state, 0);
  EXPECT_NEAR(player.transform().position().y, 0, 1e-4) << "put on the floor plus the delta";
  player.transform().setPosition({0, 0.25f, 0});  // 1.25 below the ray's start
  hook.onStateMove(a, state, 0);
  EXPECT_EQ(player.transform().position(), Vector3(0, 0.25f, 0)) << "out of reach: dropped";
}

}  // namespace
}  // namespace mc::test

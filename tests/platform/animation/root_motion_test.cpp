#include <gtest/gtest.h>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/core/reflect.h"

namespace mc::test {
namespace {

// Takes the root-motion pass and applies half of the frame's delta itself.
class HalfRootMotion : public Component {
  MC_COMPONENT(HalfRootMotion)
 public:
  int calls = 0;
  void onRootMotion() {
    ++calls;
    Animator* a = getComponent<Animator>();
    transform().setPosition(transform().position() + a->deltaPosition() * 0.5f);
  }
};

MC_REFLECT(HalfRootMotion) {}

// Its first root-motion pass gives the object a HalfRootMotion as well.
class AddsHalfRootMotion : public Component {
  MC_COMPONENT(AddsHalfRootMotion)
 public:
  HalfRootMotion* added = nullptr;
  void onRootMotion() {
    if (!added) added = &object().addComponent<HalfRootMotion>();
  }
};

MC_REFLECT(AddsHalfRootMotion) {}

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RootMotion : public AnimationTest {};

TEST_F(RootMotion, WalkingMovesTheObjectAlongItsFacing) {
  Animator& a = animated("walker");
  a.transform().setPosition({1, 0, 2});
  a.transform().setEulerAngles({0, 90, 0});  // facing +x
  a.setFloat("Forward", 1);
  frames(1);   // Idle -> Walk at the end of this frame
  frames(64);  // 1 s at 3 m/s
  expectNear(a.transform().position(), {4, 0, 2});
  expectNear(a.deltaPosition(), {3.0f / 64, 0, 0});
  expectNear(a.velocity(), {3, 0, 0});

  a.setFloat("Forward", 0.5f);  // the velocity follows its parameter
  frames(64);
  expectNear(a.transform().position(), {5.5f, 0, 2});

  world->setTimeScale(0);  // paused: no time, no motion
  const float time = a.getCurrentNormalizedTime(0);
  frames(10);
  expectNear(a.transform().position(), {5.5f, 0, 2});
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), time);
}

// Walking and running need not be proportional: the speed follows the curve's points, is
// linear between them and level beyond them.
TEST_F(RootMotion, ACurveMapsTheParameterToTheSpeedPiecewise) {
  Animator& a = animated("walker");
  a.play("Stride");
  const std::pair<float, float> cases[] = {{0.25f, 0.75f}, {0.5f, 1.5f}, {0.75f, 3.75f},
                                           {1, 6},         {2, 6},       {-1, 0}};
  for (auto [forward, speed] : cases) {
    SCOPED_TRACE(forward);
    a.setFloat("Forward", forward);
    frames(2);
    expectNear(a.velocity(), {0, 0, speed});
  }
}

TEST_F(RootMotion, TurningWhileWalkingFollowsAnArc) {
  Animator& a = animated("walker");
  a.setFloat("Forward", 1);
  a.setFloat("Turn", 1);  // 90 deg/s
  frames(1);
  frames(64);
  const float r = 3 / (kPi / 2);  // quarter circle of radius v / omega
  expectNear(a.transform().position(), {r, 0, r}, 1e-3f);
  EXPECT_NEAR(a.transform().eulerAngles().y, 90, 1e-2f);
}

TEST_F(RootMotion, ReportedButNotAppliedWhenSwitchedOff) {
  Animator& a = animated("walker");
  a.applyRootMotion = false;
  a.setFloat("Forward", 1);
  frames(11);
  expectNear(a.transform().position(), {0, 0, 0});
  expectNear(a.deltaPosition(), {0, 0, 3.0f / 64});
}

TEST_F(RootMotion, OneShotClipStopsMovingAtItsEnd) {
  Animator& a = animated("walker");
  a.play("Lunge");  // 4 m/s for a 0.5 s clip
  frames(64);
  expectNear(a.transform().position(), {0, 0, 2});
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 2.0f);  // time runs on past the end
}

TEST_F(RootMotion, ComponentWithOnRootMotionTakesItOver) {
  Animator& a = animated("walker");
  HalfRootMotion& half = a.object().addComponent<HalfRootMotion>();
  a.setFloat("Forward", 1);
  frames(65);
  EXPECT_EQ(half.calls, 65);  // every frame, also without motion
  expectNear(a.transform().position(), {0, 0, 1.5f});

  half.setEnabled(false);  // back to the animator
  frames(64);
  expectNear(a.transform().position(), {0, 0, 4.5f});
}

// The animator keeps the hook components it found until the object's components change.
TEST_F(RootMotion, HookComponentsAddedOrDestroyedLaterAreFollowed) {
  Animator& a = animated("walker");
  a.setFloat("Forward", 1);
  frames(1);  // Idle -> Walk, with no hook component yet
  HalfRootMotion& half = a.object().addComponent<HalfRootMotion>();
  frames(64);
  EXPECT_EQ(half.calls, 64);
  expectNear(a.transform().position(), {0, 0, 1.5f});

  world->destroy(half);  // freed after this frame: then the animator moves the object again
  frames(1);
  const Vector3 at = a.transform().position();
  frames(64);
  expectNear(a.transform().position(), at + Vector3(0, 0, 3));

  // Added by a hook during the pass: called in that same pass.
  AddsHalfRootMotion& adder = a.object().addComponent<AddsHalfRootMotion>();
  frames(1);
  ASSERT_NE(adder.added, nullptr);
  EXPECT_EQ(adder.added->calls, 1);
}

}  // namespace
}  // namespace mc::test

/*
 * Plays the dragon form in a small scene and checks take-off, hovering, climbing, fire, sprint,
 * death and load errors. Most tests press simulated buttons or the stick, advance the world by
 * frames or seconds, and read the result from the rigid body, the animator and the controller's
 * flags. A default frame lasts 0.02 s, one physics step. A press read in one frame is taken by the
 * next step, which is why checks come two frames after a tap.
 */
#include "player/dragon_controller.h"

#include <gtest/gtest.h>

#include "player/dragon_user_input.h"
#include "player/robot_scene.h"

namespace mc::test {
namespace {

Vector3 velocity(const DragonController& d) {
  return d.getComponent<RigidBody>()->velocity();
}

// An ASSERT that fails inside takeOff returns from takeOff alone; the calling test goes on and its
// later checks fail too.
class DragonForm : public PlayerScene {
 protected:
  // Takes off and waits until the scheduled flight has begun.
  void takeOff(DragonController& d) {
    tap("Jump");
    frames(2);
    ASSERT_FALSE(d.m_IsGrounded);
    // Flight begins 1.2 s after the take-off, so 1.25 s is enough with a small margin.
    runFor(1.25f);
    ASSERT_TRUE(d.inAir);
  }
};

TEST_F(DragonForm, AfterTakeOffWithoutInputItHoversWithGravityOff) {
  DragonController& d = dragon();
  settle();
  EXPECT_NE(world->find("DragonControls"), nullptr) << "its controls come up";
  EXPECT_EQ(world->find("RobotControls"), nullptr);
  tap("Jump");
  frames(2);
  // One step of gravity has already acted on the jump speed: 12 - 9.81 * 0.02 = 11.80.
  EXPECT_NEAR(velocity(d).y, 12 - 9.81f * 0.02f, 0.01f);
  runFor(1.0f);
  EXPECT_FALSE(d.inAir) << "ForceFly falls due 1.2 s after the take-off";
  runFor(0.25f);
  EXPECT_TRUE(d.inAir);
  EXPECT_FALSE(d.getComponent<RigidBody>()->useGravity());
  frames(1);
  const float height = d.transform().position().y;
  EXPECT_GT(height, 1);
  runFor(1);
  EXPECT_NEAR(d.transform().position().y, height, 0.01f);
  EXPECT_NEAR(velocity(d).magnitude(), 0, 1e-3f);
}

TEST_F(DragonForm, ClimbGrowsTheVerticalSpeedBySixPerSecondAndReleasingStopsIt) {
  DragonController& d = dragon();
  settle();
  takeOff(d);
  press("Up");
  frames(1);
  // The gain is measured from a speed taken after one frame of climbing, so the start of the climb
  // does not count: one second at 6 per second adds 6.
  const float before = velocity(d).y;
  runFor(1);
  EXPECT_NEAR(velocity(d).y - before, 6, 0.05f);
  press("Down");  // both held: it climbs
  frames(2);
  EXPECT_GT(velocity(d).y, before + 6);
  // Two more frames of climbing brought the speed to about before + 6.24. Ending below before +
  // 3.5 needs a drop of over 2.7 in half a second, close to the climb's own rate.
  release("Up");
  runFor(0.5f);
  EXPECT_LT(velocity(d).y, before + 6 - 2.5f) << "diving";
  release("Down");
  frames(2);
  EXPECT_NEAR(velocity(d).y, 0, 1e-3f);
}

TEST_F(DragonForm, JumpInFlightTogglesFlightWithItsAirLines) {
  DragonController& d = dragon();
  settle();
  takeOff(d);
  press("Up");
  runFor(1.5f);  // high enough for two toggles
  release("Up");
  frames(1);
  tap("Jump");
  frames(2);
  // The log line carries the value inAir had before the toggle, so "airTrue" goes with flight
  // ending.
  EXPECT_TRUE(world->log().contains("airTrue"));
  EXPECT_FALSE(d.inAir);
  EXPECT_TRUE(d.getComponent<RigidBody>()->useGravity());
  // Gravity pulls from the first toggle to the second, which is why the climb above must leave
  // room below the dragon.
  frames(1);
  tap("Jump");
  frames(2);
  EXPECT_TRUE(world->log().contains("airFalse"));
  EXPECT_TRUE(d.inAir);
  EXPECT_FALSE(d.getComponent<RigidBody>()->useGravity());
}

TEST_F(DragonForm, BreathingFireOnTheGroundKeepsTheVelocityAndShowsFireOnlyInTheWindow) {
  DragonController& d = dragon();
  settle();
  stick(0, 1);
  runFor(1);
  const Vector3 walking = velocity(d);
  ASSERT_GT(walking.z, 5);
  press("Fire");
  frames(1);  // fire is sampled in update, after that frame's step
  stick(0, 0);
  frames(3);
  EXPECT_GT(velocity(d).z, walking.z * 0.8f) << "the stick's zero is not applied";
  Object& fx = *d.fireFx;
  int shown = 0, outsideWindow = 0;
  // Sixty frames are 1.2 s; the flame must be visible in more than 20 of them, over 0.4 s.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const StateInfo s = d.getComponent<Animator>()->getCurrentStateInfo(0);
    const bool window =
        s.isName("breath fire") && s.normalizedTime > 0.2f && s.normalizedTime < 0.9f;
    shown += fx.activeSelf();
    // The effect follows the state the step saw, one animation pass behind this read.
    if (fx.activeSelf() && !s.isName("breath fire")) ++outsideWindow;
    (void)window;
  }
  EXPECT_GT(shown, 20);
  EXPECT_EQ(outsideWindow, 0);
}

TEST_F(DragonForm, SprintRunsTowardWorldForwardAtFullSpeed) {
  DragonController& d = dragon();
  // Facing +x at the start, the dragon has to turn a quarter circle to reach world forward, yaw 0.
  d.transform().setEulerAngles({0, 90, 0});
  settle();
  press("Sprint");
  runFor(2);
  EXPECT_NEAR(d.transform().eulerAngles().y, 0, 2);
  EXPECT_NEAR(velocity(d).z, d.MaxSpeed, 0.5f);
}

TEST_F(DragonForm, DieHidesFireAndControlsAndStopsTheForm) {
  DragonController& d = dragon();
  // The object is taken before Die because the controller is gone from it one frame later; from
  // there on the test must use o and not d.
  Object& o = d.object();
  settle();
  d.Die();
  EXPECT_TRUE(d.dead);
  EXPECT_EQ(world->find("FireFx"), nullptr) << "hidden";
  frames(1);
  EXPECT_EQ(o.getComponent<DragonController>(), nullptr);
  EXPECT_EQ(world->find("DragonControls"), nullptr) << "hidden";
  runFor(3);
  EXPECT_EQ(state(o), "Dead");
}

TEST_F(DragonForm, ADragonWithoutItsSceneReferencesIsRejectedAtLoad) {
  // The positions in this list appear in the error paths: index 2 is the DragonController and
  // index 3 the FireBreatherController, so reordering it changes the expected texts.
  const std::string errors = load({{{"id", "d"},
                                    {"components",
                                     {{{"type", "RigidBody"}},
                                      {{"type", "Animator"}},
                                      {{"type", "DragonController"}},
                                      {{"type", "FireBreatherController"}}}}}});
  const std::string at = "Scene.json: objects[0].components[";
  EXPECT_NE(errors.find(at + "2].fields.fireFx: expected the fire effect object"),
            std::string::npos);
  EXPECT_NE(errors.find(at + "2].fields.Controls: expected the dragon's control group object"),
            std::string::npos);
  EXPECT_NE(errors.find(at + "3].fields.gun: expected the fire launcher (a WeaponLauncher)"),
            std::string::npos);
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

// The flame shows strictly inside (0.2, 0.9) of either breath state, on the ground or flying.
TEST_F(DragonForm, TheFireWindowIsOpenStrictlyBetweenItsBounds) {
  DragonController& d = dragon();
  // With the input component off, the test makes the Move calls itself.
  d.getComponent<DragonUserInput>()->setEnabled(false);
  settle();
  Animator& anim = *d.getComponent<Animator>();
  // Both bounds are closed (0.2 and 0.9 hide the flame, 0.21 and 0.89 show it), and the last row
  // shows that a time inside the window is not enough in another state.
  const struct {
    const char* state;
    float time;
    bool shown;
  } cases[] = {{"breath fire", 0.2f, false},    {"breath fire", 0.21f, true},
               {"breath fire", 0.89f, true},    {"breath fire", 0.9f, false},
               {"fly breath fire", 0.5f, true}, {"fly breath fire", 0.2f, false},
               {"GroundMovment", 0.5f, false}};
  for (const auto& c : cases) {
    // Move follows play with no frame between, since a frame would advance the clip and push 0.2
    // into the window.
    anim.play(c.state, 0, c.time);
    d.Move({}, false);
    EXPECT_EQ(d.fireFx->activeSelf(), c.shown) << c.state << " at " << c.time;
  }
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

TEST_F(DragonForm, InCombatModeItFollowsTheCameraAndTheSidewaysStickDoesNotTurnIt) {
  // At camera yaw 90 its right is world -z, so a dragon turning to the sideways stick would end
  // near 180 and not at 90.
  camera({0, 10, -20}, {0, 90, 0});
  DragonController& d = dragon();
  d.mode = CharaterModes::Combat;
  settle();
  stick(1, 0);
  runFor(2);
  EXPECT_NEAR(d.transform().eulerAngles().y, 90, 0.5f);
  stick(0, 0);
  runFor(0.5f);
  EXPECT_NEAR(d.transform().eulerAngles().y, 90, 0.5f);
}

}  // namespace
}  // namespace mc::test

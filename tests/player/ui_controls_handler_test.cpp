/*
 * Checks which on-screen controls are shown as the robot's animation, its weapon and the car in
 * front of it change. The tests play an animator state, arm the robot or move a car box, step a
 * few frames and read the controls' active flags. A flag keeps its value until something sets it,
 * so a test that must see a control being shown hides them all first. The last test swaps in a
 * bare world to see a handler without its controls rejected.
 */
#include <gtest/gtest.h>

#include <map>

#include "player/ui_controls_handler.h"
#include "robot_scene.h"

namespace mc::test {
namespace {

constexpr int kEnemyLayer = 8;

// The robot at the origin facing +z with its context controls; the probe looks down from 3 m
// up, 4 m ahead (the robot template's offset).
class ContextControls : public PlayerScene {
 protected:
  ContextControls() {
    character = &robot();
    handler = character->getComponent<UIControlsHandler>();
    // Lets the robot come to rest, so that the tests begin with it standing on the ground.
    settle();
  }

  // Half of the 1.5 m height puts the box on the ground, and its 4.6 m length spans z from 2.7 to
  // 7.3, which covers the probe 4 m ahead.
  Object& carInReach() {
    Object& o = world->createObject("car");
    o.setLayer(kEnemyLayer);
    o.transform().setPosition({0, 0.75f, 5});
    o.addComponent<BoxCollider>().setSize({2, 1.5f, 4.6f});
    return o;
  }
  Animator& anim() { return *character->getComponent<Animator>(); }
  bool shown(const std::string& field) { return control(field).activeSelf(); }
  // Which of the controls are shown, as "KickBtn JumpBtn ..." in the field order.
  std::string shownList() {
    std::string list;
    for (const char* field : kContextControls)
      if (shown(field)) list += (list.empty() ? "" : " ") + std::string(field);
    return list;
  }
  void hideAll() {
    for (const char* field : kContextControls) control(field).setActive(false);
  }

  MyThirdPersonCharacter* character = nullptr;
  UIControlsHandler* handler = nullptr;
};

TEST_F(ContextControls, AStandingRobotWithNothingInReachOffersNoPickUp) {
  hideAll();
  frames(1);
  EXPECT_EQ(shownList(), "TransformBtn sprintBtn KickBtn JumpBtn MoveJoystick AimJoystick Gunbtn");
}

TEST_F(ContextControls, PickUpIsOfferedOnlyWithACarInReachAndUnarmed) {
  Object& car = carInReach();
  frames(2);
  EXPECT_TRUE(shown("CarPickBtn"));
  // The near end of the box is now at z = 12.7, far beyond the probe.
  car.transform().setPosition({0, 0.75f, 15});
  frames(2);
  EXPECT_FALSE(shown("CarPickBtn")) << "out of reach";
  character->getComponent<MyThirdPersonUserControl>()->Arm(1);
  car.transform().setPosition({0, 0.75f, 5});
  frames(2);
  EXPECT_FALSE(shown("CarPickBtn")) << "armed: left as it was";
  // The opposite value is set by hand. Only the two checks together show that an armed robot's
  // button is neither shown nor hidden; one alone would also pass if the handler forced that
  // state.
  control("CarPickBtn").setActive(true);
  frames(2);
  EXPECT_TRUE(shown("CarPickBtn")) << "armed: left as it was";
  EXPECT_FALSE(shown("sprintBtn"));
}

TEST_F(ContextControls, WithoutTheCarCheckPickUpIsNeverShown) {
  handler->EnableCarCheck = false;
  hideAll();
  carInReach();
  frames(3);
  EXPECT_FALSE(shown("CarPickBtn"));
  control("CarPickBtn").setActive(true);
  anim().play("CarPickUp", 0, 0.2f);
  frames(1);
  EXPECT_FALSE(shown("CarPickBtn")) << "hidden by the car-handling phase only";
}

TEST_F(ContextControls, AnAirborneRobotHidesTheTransformButtonOnly) {
  // Five frames are 0.1 s, far too short to land from 30 m.
  character->transform().setPosition({0, 30, 0});
  frames(5);
  ASSERT_FALSE(character->m_IsGrounded);
  EXPECT_EQ(state(character->object()), "Airborne");
  EXPECT_FALSE(shown("TransformBtn"));
  EXPECT_TRUE(shown("MoveJoystick"));
  EXPECT_TRUE(shown("JumpBtn"));
  EXPECT_TRUE(shown("KickBtn"));
}

TEST_F(ContextControls, TheCarHandlingPhaseHidesEightControlsAndTheProbeBringsPickUpBack) {
  for (const char* phase : {"CarPickUp", "CarThrow"}) {
    SCOPED_TRACE(phase);
    anim().play(phase, 0, 0.2f);
    frames(2);  // the phase's own clip starts on layer 2 as it is entered
    EXPECT_EQ(shownList(), "") << "the gun too, while the car clip plays";
  }
  Object& car = carInReach();
  frames(2);
  EXPECT_EQ(shownList(), "CarPickBtn") << "the probe runs after the phase rule";
  world->destroy(car);
}

// The layer-2 clip at 95 %: the throw button appears while holding and goes, with "got-" every
// frame, once the throw is through.
TEST_F(ContextControls, TheThrowButtonFollowsTheCarLayer) {
  hideAll();
  // The third argument is the position within the clip: halfway through the pick-up the car is not
  // yet ready to throw, while at 0.95 the throw button appears.
  anim().play("car pick", 2, 0.5f);
  frames(1);
  EXPECT_FALSE(shown("CarThrowBtn"));
  EXPECT_FALSE(shown("Gunbtn"));
  EXPECT_FALSE(shown("TransformBtn")) << "not while holding";
  EXPECT_FALSE(shown("KickBtn")) << "not while holding";
  anim().play("car pick", 2, 0.95f);
  frames(1);
  EXPECT_TRUE(shown("CarThrowBtn"));
  // Halfway through the throw the button is still there; it goes past 0.9, so 0.92 is already
  // beyond the limit.
  anim().play("car throw", 2, 0.5f);
  frames(1);
  EXPECT_TRUE(shown("CarThrowBtn"));
  EXPECT_FALSE(world->log().contains("got-"));
  anim().play("car throw", 2, 0.92f);
  frames(2);
  EXPECT_FALSE(shown("CarThrowBtn"));
  int got = 0;
  for (const LogLine& line : world->log().lines()) got += line.text == "got-";
  EXPECT_EQ(got, 2) << "once per frame past 90 %";
  // 25 frames, enough for the rest of the clip and the change to the empty state.
  runFor(0.5f);  // "car throw" ends in "Empty": the hands are free again
  EXPECT_EQ(state(character->object(), 2), "Empty");
  EXPECT_TRUE(shown("KickBtn"));
  EXPECT_TRUE(shown("TransformBtn"));
  EXPECT_TRUE(shown("Gunbtn"));
}

TEST_F(ContextControls, ArmedTheSprintGoesAndTheGunButtonKeepsItsLastState) {
  character->getComponent<MyThirdPersonUserControl>()->Arm(1);
  frames(2);
  EXPECT_FALSE(shown("sprintBtn"));
  // Both values are tried, because a handler that forced the button either way would still pass
  // one of them.
  for (bool gun : {false, true}) {
    control("Gunbtn").setActive(gun);
    frames(2);
    EXPECT_EQ(shown("Gunbtn"), gun);
  }
}

TEST_F(ContextControls, ASceneWithoutTheControlsIsRejected) {
  resetControls();
  // Dropped first, since assigning the new world directly would build it while the old one still
  // exists. The fixture's character and handler pointers end with the old world and must not be
  // used below.
  world.reset();
  WorldSettings settings;
  settings.assetsDir = MECHCITY_ASSETS_DIR;
  world = std::make_unique<World>(settings);
  // Only the car check is set, so the Animator and the control objects are left without a value.
  const std::string errors = load(nlohmann::json::parse(R"([{"name": "robot", "components": [
      {"type": "UIControlsHandler", "fields": {"EnableCarCheck": true}}]}])"));
  EXPECT_NE(errors.find(".Anim: expected the robot's Animator"), std::string::npos) << errors;
  EXPECT_NE(errors.find(".KickBtn: expected a control object"), std::string::npos) << errors;
  EXPECT_NE(errors.find(".Gunbtn: expected a control object"), std::string::npos) << errors;
}

}  // namespace
}  // namespace mc::test

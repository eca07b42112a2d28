/*
 * Checks what becomes of the player's input on its way to the robot: the move vector, the choice
 * and firing of weapons, and the presses kept for the physics step. The input component reads the
 * buttons and the stick once a frame, and its results are read from the component, the character,
 * the animator and the weapons. Two smaller input parts, MyButton and CrosshairMovment, are tested
 * alone on objects made for the purpose.
 */
#include "player/my_third_person_user_control.h"

#include <gtest/gtest.h>

#include "platform/kits/weapons/weapon_launcher.h"
#include "platform/kits/weapons/weapon_selector.h"
#include "player/crosshair_movment.h"
#include "player/my_button.h"
#include "player/robot_scene.h"

namespace mc::test {
namespace {

using RobotInput = PlayerScene;

struct MoveCase {
  const char* name;
  bool combat;
  Vector3 cameraEuler;
  float h, v;
  bool sprint;
  Vector3 expected;
};

// The move vector handed to Move, for each mode, camera and stick.
TEST_F(RobotInput, MoveVectorFollowsModeCameraAndSprint) {
  // In adventure mode the stick is turned by the camera and scaled by 0.75, and sprint gives a
  // full-length camera forward. The camera's pitch is dropped: at 20 degrees the sprint vector
  // still has length 1, and looking straight down leaves no forward at all. In combat the stick is
  // halved and not turned, so (1, -1) becomes (0.5, 0, -0.5) even at camera yaw 45.
  const MoveCase cases[] = {
      {"adventure full stick", false, {0, 0, 0}, 0, 1, false, {0, 0, 0.75f}},
      {"adventure camera turned", false, {0, 90, 0}, 0, 1, false, {0.75f, 0, 0}},
      {"adventure sprint ignores the stick", false, {20, 90, 0}, -1, -1, true, {1, 0, 0}},
      {"adventure camera straight down", false, {90, 0, 0}, 0, 1, false, {0, 0, 0}},
      {"combat full stick", true, {0, 0, 0}, 0, 1, false, {0, 0, 0.5f}},
      {"combat sprint", true, {0, 0, 0}, 0, 1, true, {0, 0, 1}},
      {"combat raw values", true, {0, 45, 0}, 1, -1, false, {0.5f, 0, -0.5f}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorldSettings settings;
    settings.assetsDir = MECHCITY_ASSETS_DIR;
    // Assigning the new world directly would construct it before the old one is destroyed.
    world.reset();  // one world at a time
    world = std::make_unique<World>(settings);
    // The fresh world is empty, so the ground, the controls and the camera are set up again for
    // each case.
    box("Ground", {0, -0.5f, 0}, {100, 1, 100}, kGroundLayer);
    resetControls();
    camera({0, 10, -20}, c.cameraEuler);
    MyThirdPersonCharacter& r = robot();
    auto& input = *r.getComponent<MyThirdPersonUserControl>();
    input.Arm(c.combat ? 1 : 0);
    frames(2);
    // Keep the robot in place: only the vector is under test.
    r.m_MovingTurnSpeed = r.m_StationaryTurnSpeed = 0;
    stick(c.h, c.v);
    if (c.sprint) press("Sprint");
    // One frame is enough, because the vector is already computed in the frame that reads the
    // stick.
    frames(1);
    const Vector3 m = input.move();
    EXPECT_NEAR(m.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(m.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(m.z, c.expected.z, 1e-4f);
  }
}

TEST_F(RobotInput, WithoutAMainCameraItWarnsAndUsesTheWorldAxes) {
  MyThirdPersonCharacter& r = robot();
  frames(2);
  ASSERT_EQ(world->log().lines().size() > 0, true);
  EXPECT_TRUE(world->log().contains(
      "Warning: no main camera found. Third person character needs a Camera tagged "
      "\"MainCamera\", for camera-relative controls."));
  stick(1, 0);
  frames(1);
  // World +x with the same 0.75 scale as with a camera.
  EXPECT_NEAR(r.getComponent<MyThirdPersonUserControl>()->move().x, 0.75f, 1e-4f);
}

TEST_F(RobotInput, ArmSelectsTheWeaponAndZeroPutsItAway) {
  camera({0, 10, -20}, {0, 0, 0});
  MyThirdPersonCharacter& r = robot();
  auto& input = *r.getComponent<MyThirdPersonUserControl>();
  WeaponSelector& weapons = *input.WC;
  frames(2);
  EXPECT_FALSE(weapons.enabled());
  // Arm counts weapons from 1 and the selector from 0, so Arm(2) selects index 1. The character's
  // armed is 1 here too, and 0 once the weapon is put away.
  input.Arm(2);
  EXPECT_EQ(r.CharacterMode, CharaterModes::Adventure) << "applied by the next frame";
  frames(1);
  EXPECT_EQ(r.CharacterMode, CharaterModes::Combat);
  EXPECT_EQ(r.armed, 1);
  EXPECT_TRUE(weapons.enabled());
  EXPECT_EQ(weapons.selected, 1);
  EXPECT_TRUE(world->find("RocketLauncher") != nullptr);
  EXPECT_EQ(world->find("Gun"), nullptr) << "only the selected weapon is shown";
  input.Arm(0);
  frames(1);
  EXPECT_FALSE(weapons.enabled());
  EXPECT_EQ(r.CharacterMode, CharaterModes::Adventure);
  EXPECT_EQ(r.armed, 0);
}

TEST_F(RobotInput, FiringTheArmedGunLaunchesShellsAtItsRate) {
  camera({0, 10, -20}, {0, 0, 0});
  MyThirdPersonCharacter& r = robot();
  r.getComponent<MyThirdPersonUserControl>()->Arm(1);
  settle();
  press("GroundPunch");
  runFor(1);
  EXPECT_TRUE(r.fire);
  EXPECT_EQ(r.getComponent<Animator>()->getCurrentStateName(1), "Shoot");
  EXPECT_NE(state(r.object()), "KB_GroundAttack") << "armed, the button fires instead";
  const auto* gun = world->find("Gun")->getComponent<WeaponLauncher>();
  // The shots fall at 0, 0.2, 0.4, 0.6 and 0.8 s, and the sixth would be due when the second is
  // over.
  EXPECT_EQ(gun->shotsFired(), 5);  // every 0.2 s from the first held frame
}

// A press is held until a physics step takes it: one tap gives one crouch toggle and one kick
// whatever the frame rate, on frames with no step as on frames with several.
TEST_F(RobotInput, OnePressGivesOneCrouchToggleAndOneKickAtAnyFrameRate) {
  MyThirdPersonCharacter& r = robot();
  auto& input = *r.getComponent<MyThirdPersonUserControl>();
  const Animator& anim = *r.getComponent<Animator>();
  settle();
  // With steps of 0.02 s, 144 fps leaves many frames without a step, while at 8 fps a frame of
  // 0.125 s holds about six.
  for (const float fps : {144.0f, 60.0f, 50.0f, 30.0f, 20.0f, 8.0f}) {
    // Tap on each frame of a whole number of steps, so some taps land on frames with no step.
    for (int phase = 0; phase < 8; ++phase) {
      SCOPED_TRACE(testing::Message() << fps << " fps, tap on frame " << phase);
      frames(phase, 1 / fps);
      // Crouch keeps its state from one tap to the next, so each phase compares with the value it
      // starts from.
      const bool before = input.crouch;
      tap("Crouch");
      tap("kick");
      int toggles = 0, kicks = 0;
      bool crouched = before, kicking = anim.getBool("kick");
      for (int i = 0; i < static_cast<int>(fps); ++i) {  // a second
        frames(1, 1 / fps);
        toggles += input.crouch != crouched;
        crouched = input.crouch;
        // Counts the change from off to on, so a kick flag that stays set for several frames is
        // one kick.
        kicks += anim.getBool("kick") && !kicking;
        kicking = anim.getBool("kick");
      }
      EXPECT_EQ(toggles, 1);
      EXPECT_EQ(kicks, 1);
    }
  }
}

TEST_F(RobotInput, MyButtonReportsAPressAndAReleaseInTheFrameAfter) {
  Object& o = world->createObject("Button");
  MyButton& b = o.addComponent<MyButton>();
  EXPECT_EQ(b.lastPressed, -1);
  EXPECT_FALSE(b.GetButtonDown());
  while (world->time().frameCount < 10) frames(1);
  // The press in frame 10 is reported by GetButtonDown in frame 11 and no longer in 12; the
  // release in frame 12 is reported in 13. GetButton itself changes at once.
  b.onPointerDown();  // in frame 10
  EXPECT_TRUE(b.GetButton());
  EXPECT_FALSE(b.GetButtonDown());
  frames(1);
  EXPECT_TRUE(b.GetButtonDown());
  EXPECT_TRUE(b.GetButtonDown_());
  frames(1);
  EXPECT_FALSE(b.GetButtonDown());
  EXPECT_TRUE(b.GetButton_());
  b.onPointerUp();
  EXPECT_FALSE(b.GetButton());
  EXPECT_FALSE(b.GetButtonUp());
  frames(1);
  EXPECT_TRUE(b.GetButtonUp());
  EXPECT_TRUE(b.GetButtonUp_());
}

TEST_F(RobotInput, TheCrosshairStaysInsideItsBounds) {
  Object& marker = world->createObject("Marker");
  Object& o = world->createObject("Crosshair");
  CrosshairMovment& c = o.addComponent<CrosshairMovment>();
  c.OriginTransform = &marker;
  // Beyond the largest x and the smallest y; the second position passes the other two bounds. The
  // marker gets x within -467.99 to 993 and y within -82.9938 to 700, and z is passed through
  // unchanged.
  o.transform().setLocalPosition({1200, -300, 4});
  frames(1);
  EXPECT_EQ(marker.transform().localPosition(), Vector3(993, -82.9938f, 4));
  o.transform().setLocalPosition({-500, 800, 0});
  frames(1);
  EXPECT_EQ(marker.transform().localPosition(), Vector3(-467.99f, 700, 0));
}

}  // namespace
}  // namespace mc::test

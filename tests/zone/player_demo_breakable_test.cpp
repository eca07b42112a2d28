/*
 * Drives a shooter through simulated mouse and keyboard input and checks what follows: the shots
 * it fires, the breakables it restores through a manager, the crosshair it draws and the scene
 * data it refuses. Every frame lasts one physics step, so speeds and lifetimes can be counted in
 * frames. Input has to be set before the frame that should see it and released in a later one
 * before the same button can count as a new press.
 */
#include "zone/player_demo_breakable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/kits/breakables/breakable.h"
#include "platform/kits/breakables/breakable_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_system.h"
#include "support/scene_text.h"
#include "support/test_world.h"
#include "zone/projectile.h"

namespace mc::zone {
namespace {

constexpr double kStep = 0.02;  // one physics step a frame

class ShootingStand : public test::WorldTest {
 protected:
  ShootingStand() {
    Object& o = world->createObject("shooter");
    o.transform().setPosition({0, 2, 0});
    // Unrotated, forward is +z; 90 degrees about y turns it to +x, which is why the shots are
    // expected along x.
    o.transform().setEulerAngles({0, 90, 0});  // facing +x
    shooter = &o.addComponent<PlayerDemoBreakable>();
    shooter->crosshair = "crosshair";
    shooter->projectile = {world->templates().get("StandShot")};
  }
  Input& input() { return Input::of(*world); }
  // The frame with the key up makes the next call a fresh press. One call therefore takes two
  // frames, 0.04 s of game time.
  void press(Key key) {
    input().setKey(key, true);
    frames(1, kStep);
    input().setKey(key, false);
    frames(1, kStep);
  }
  // The pointers are only good until a shot is removed; a test that outlives the shot has to hold
  // a Ref instead.
  std::vector<Object*> shots() { return world->findAllWithTag("StandShot"); }

  PlayerDemoBreakable* shooter;
};

// The copy starts a unit ahead, turned as the shooter; the push lasts one physics step, so it
// leaves at 20000 N x 0.02 s / 20 kg = 20 m/s and keeps that speed.
TEST_F(ShootingStand, EachPressFiresOneCopyPushedForOneStep) {
  input().setMouseButton(0, true);
  frames(1, kStep);
  ASSERT_EQ(shots().size(), 1u);
  Object& shot = *shots()[0];
  EXPECT_NEAR(distance(shot.transform().position(), {1, 2, 0}), 0, 1e-5f);
  EXPECT_NEAR(dot(shot.transform().forward(), Vector3::right()), 1, 1e-5f);
  // The copy was still exactly at its starting point after the firing frame, so the speed is read
  // one frame later, once the push has acted.
  frames(1, kStep);
  RigidBody& body = *shot.getComponent<RigidBody>();
  EXPECT_NEAR(body.velocity().x, 20, 0.01f);
  frames(5, kStep);
  EXPECT_NEAR(body.velocity().x, 20, 0.01f) << "one step's push, no more";
  EXPECT_EQ(shots().size(), 1u) << "holding the button fires no more";
  input().setMouseButton(0, false);
  frames(1, kStep);
  // The control key fires as well as the mouse button, so the count goes from one to two.
  press(Key::LeftControl);
  EXPECT_EQ(shots().size(), 2u);
}

TEST_F(ShootingStand, RMakesTheBreakablesWholeOnlyThroughTheManager) {
  Object& crate = world->createObject("crate");
  crate.addComponent<BoxCollider>();
  Breakable& b = crate.addComponent<Breakable>();
  // One frame lets the breakable start before it is broken.
  frames(1, kStep);
  b.Break();
  press(Key::R);
  EXPECT_TRUE(b.broken) << "no manager object: nothing happens";
  Object& manager = world->createObject("manager");
  manager.addComponent<BreakableManager>();
  // The same key press now has a manager to go through, so the only difference from the first try
  // is this link.
  shooter->managerObject = &manager;
  press(Key::R);
  EXPECT_FALSE(b.broken);
}

TEST_F(ShootingStand, TheCrosshairIsDrawnInTheMiddleOfTheScreen) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{800, 600}}) {
    RenderSystem::of(*world).setScreenSize(width, height);
    frames(1, kStep);
    const auto& gui = RenderSystem::of(*world).lastGui().commands();
    ASSERT_EQ(gui.size(), 1u);
    EXPECT_EQ(gui[0].texture, "crosshair");
    // The 50 x 50 square starts 25 left of and above the centre: at (615, 335) for 1280 x 720 and
    // at (375, 275) for 800 x 600. Two sizes show that the screen is measured anew each frame.
    EXPECT_EQ(gui[0].rect, (GuiRect{width * 0.5f - 25, height * 0.5f - 25, 50, 50}));
  }
}

// Paused, a shot hangs where it is and its five seconds do not run; it goes on the frame after
// five seconds of game time have passed since it started.
TEST_F(ShootingStand, ShotsStandStillWhilePausedAndGoAfterFiveSecondsOfGameTime) {
  press(Key::LeftControl);
  ASSERT_EQ(shots().size(), 1u);
  // The loop below runs until the shot is gone, so it is held by a Ref that turns false then.
  Ref<Object> shot(shots()[0]);
  auto& timer = *shot->getComponent<Projectile>();
  world->setTimeScale(0);
  const Vector3 at = shot->transform().position();
  const float left = timer.timeLeft();
  runFor(10, kStep);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->transform().position(), at);
  EXPECT_EQ(timer.timeLeft(), left);
  world->setTimeScale(1);
  int played = 0;
  for (; shot && timer.timeLeft() > 0; ++played) frames(1, kStep);
  ASSERT_TRUE(shot) << "still there on the frame its time ran out";
  // Five seconds are 250 frames of 0.02 s. The added one is the frame inside the press in which
  // the shot had already started; two frames of tolerance absorb rounding in the countdown.
  EXPECT_NEAR((played + 1) * kStep, Projectile::kLifeTime, 2 * kStep)
      << "its first frame counted from when it started";
  frames(1, kStep);
  EXPECT_FALSE(shot);
}

TEST_F(ShootingStand, AShotWithoutABodyOrAManagerObjectWithoutAManagerIsRejected) {
  // Each fragment is spliced into a scene where "m" exists but carries no components, so the name
  // resolves and the complaint is about the missing manager rather than an unknown object.
  const std::pair<const char*, const char*> cases[] = {
      {R"("projectile": "Shards")", "fields.projectile: expected a template with a RigidBody"},
      {R"("projectile": "StandShot", "managerObject": "m")",
       "fields.managerObject: expected an object with a BreakableManager"},
  };
  for (auto [fields, error] : cases) {
    SCOPED_TRACE(fields);
    const auto errors = test::loadObjectsText(
        *world, "stand.json",
        std::string(R"([{"id": "m", "name": "m"}, {"name": "s", "components": [)") +
            R"({"type": "PlayerDemoBreakable", "fields": {)" + fields + "}}]}]");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(error), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace mc::zone

/*
 * Drives a gun with a held mouse button or a touch and checks in which frames it fires and how
 * long its muzzle effects stay on. The fixture builds the gun by hand with a short delay, and the
 * tests step the world in fixed frames, reading shots from the audio system's record and effects
 * from the muzzle object and its light.
 */
#include "enemies/gun_controller.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/render/light.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// Frames of 1/16 s keep the sums of frame times exact.
constexpr float kFrame = 1.0f / 16;

class GunControllerTest : public WorldTest {
 protected:
  GunControllerTest() {
    Object& gun = world->createObject("gun");
    Object& muzzle = world->createObject("muzzle", &gun.transform());
    controller = &gun.addComponent<GunController>();
    controller->audio = &gun.addComponent<AudioSource>();
    controller->shoot = {"shot"};
    controller->FireParticle = &muzzle;
    controller->fireLight = &muzzle.addComponent<Light>();
    controller->delay = 0.5f;
    controller->effectsDisplayTime = 0.25f;  // effects for 0.125 s: two frames
    // Particle and light start off, so effectsOn() is false until the first shot turns them on.
    muzzle.setActive(false);
    controller->fireLight->setEnabled(false);
  }
  int shots() const { return AudioSystem::of(*world).count(AudioEvent::Kind::PlayOneShot, "shot"); }
  bool effectsOn() const {
    return controller->FireParticle->activeSelf() && controller->fireLight->enabled();
  }
  GunController* controller;
};

TEST_F(GunControllerTest, FiresEveryDelayWhileHeldAndShowsItsEffectsForTheirShare) {
  Input::of(*world).setMouseButton(0, true);
  std::string seen;  // per frame: '*' a shot, '+' effects still on, '.' off
  int lastShots = 0;
  for (int frame = 0; frame < 20; ++frame) {
    world->frame(kFrame);
    // The shot count only grows, so a rise since the last frame marks a shot; the mark '*' wins
    // over '+'.
    seen += shots() > lastShots ? '*' : effectsOn() ? '+' : '.';
    lastShots = shots();
  }
  // The first shot needs more than 0.5 s (9 frames); each shot restarts the count.
  EXPECT_EQ(seen, "........*+.......*+.");

  Input::of(*world).setMouseButton(0, false);
  for (int frame = 0; frame < 20; ++frame) world->frame(kFrame);
  EXPECT_EQ(shots(), 2) << "no shot while the pointer is up";
  // The last shot came in frame 18 of the first 20, so 2 + 20 = 22 frames have passed: 22/16 =
  // 1.375 s.
  EXPECT_FLOAT_EQ(controller->fireTime, 1.375f) << "the gun keeps cooling down";
}

TEST_F(GunControllerTest, TheFirstTouchFiresToo) {
  // The only touch has id 4, so being first does not depend on an id of 0.
  Input::of(*world).setTouch(4, true, {100, 100});
  for (int frame = 0; frame < 9; ++frame) world->frame(kFrame);
  EXPECT_EQ(shots(), 1);
  EXPECT_TRUE(effectsOn());
}

}  // namespace
}  // namespace mc::test

/*
 * Feeds a virtual SDL game controller through the hidden window and checks what the world makes of
 * it: stick travel becomes pointer travel, Back reads as Escape, and bound pad buttons press the
 * on-screen buttons of those names. SetUp adds the device on top of the base fixture, and TearDown
 * removes it before the base fixture lets go of the world. Setting an axis or button changes just
 * the device, so a test has to run frames before it reads the input.
 */
#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"

namespace mc::test {

namespace {

// A controller made by SDL itself (a virtual device), fed through the window's event loop.
class ControllerDisplayTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    // Skipping here still runs TearDown, which is why pad and deviceIndex start at values that
    // mean "nothing to close".
    if (index < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    deviceIndex = index;
    pad = SDL_JoystickOpen(index);
    ASSERT_TRUE(pad) << SDL_GetError();
    frames(1);
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    frames(1);
    DisplayTest::TearDown();
  }

  SDL_Joystick* pad = nullptr;
  int deviceIndex = -1;
};

TEST_F(ControllerDisplayTest, TheLeftStickMovesTheMenuPointerAndBackIsTheBackKey) {
  loadScene("MainMenu");
  const Vector2 before = Input::of(*world).mousePosition();
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // The stick is held for ten frames because the pointer travels over time, then centred so it
  // stops.
  frames(10);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  frames(1);
  EXPECT_GT(Input::of(*world).mousePosition().x, before.x + 20);

  // Back is the device's back key while it is held.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, 1);
  frames(2);
  EXPECT_TRUE(Input::of(*world).getKey(Key::Escape));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_BACK, 0);
  frames(2);
  EXPECT_FALSE(Input::of(*world).getKey(Key::Escape));
}

TEST_F(ControllerDisplayTest, ControllerButtonsPressTheKitButtonsTheBindingsName) {
  TouchBindings bindings;
  bindings.controller[PadButton::DpadLeft] = "Zap";
  bindings.controller[PadButton::LeftTrigger] = "Hop";
  TouchInput& kit = TouchInput::of(*world);
  kit.setBindings(bindings);
  // "kick" gets a real button but no binding, so its staying up is not due to a missing button.
  for (const char* name : {"Zap", "Hop", "kick"})
    world->createObject(name).addComponent<TouchButton>().buttonName = name;
  frames(1);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  // SDL reports triggers as axes, so full deflection stands in for a button press here.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  frames(2);
  EXPECT_TRUE(kit.getButton("Zap"));
  EXPECT_TRUE(kit.getButton("Hop"));
  EXPECT_FALSE(kit.getButton("kick")) << "B presses nothing the bindings do not name";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
  frames(2);
  EXPECT_FALSE(kit.getButton("Zap"));
  EXPECT_FALSE(kit.getButton("Hop"));
}

}  // namespace

}  // namespace mc::test

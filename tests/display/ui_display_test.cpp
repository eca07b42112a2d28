/*
 * Runs the game's own scenes in the hidden window and checks that the UI is drawn where the layout
 * puts it and that pointer, key and window events reach the right receiver. A typical test loads a
 * scene, asks rectOf for a control's rectangle, aims a click or tap at it, runs frames, and then
 * looks at objects or pixels. Clicks and taps wait in SDL's queue until a frame runs, while the
 * key and focus tests hand their events straight to the window. Long waits in the menu are passed
 * in simulated time.
 */
#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "platform/core/application.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/settings/game_settings.h"
#include "platform/ui/rect_layout.h"

namespace mc::test {

namespace {

// Pixels of the label's ink: near-white pixels inside the rectangle.
int inkIn(const Bitmap& image, const UiRect& r) {
  // Steps of two in both directions look at about a quarter of the pixels, so thresholds on the
  // result count samples, not full ink area.
  int ink = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2) {
      // The rectangle's y runs up and bitmap rows run down: y = 0 in a 360-high image is row 359.
      const int row = image.height - 1 - y;
      if (x < 0 || row < 0 || x >= image.width || row >= image.height) continue;
      if (near(image.pixel(x, row), 0xFFFFFFFF, 40)) ++ink;
    }
  return ink;
}

// The path must exist and carry a RectLayout, as neither lookup is checked here.
Color backgroundOf(World& world, const std::string& path) {
  return world.find(path)->getComponent<RectLayout>()->background;
}

using UiDisplayTest = DisplayTest;

TEST_F(UiDisplayTest, TheConsentPanelShowsItsButtonsAndTextWhereTheLayoutPutsThem) {
  loadScene("Start");
  frames(2);
  const Bitmap image = shot();
  keep(image, "start");
  // More than the clear colour.
  const uint32_t corner = image.pixel(0, 0);
  // At 640 x 360 a stride of 97 takes 2376 samples. It shares no factor with the width, so the
  // samples spread over the columns instead of lining up.
  int other = 0;
  for (int i = 0; i < image.width * image.height; i += 97)
    if (!near(image.pixel(i % image.width, i / image.width), corner, 8)) ++other;
  EXPECT_GT(other, 100);
  // The Agree button's colour sits at its rectangle's edge (inside, clear of the label).
  const UiRect agree = rectOf("Canvas/PrivacyPanel/AgreeButton");
  // Six pixels in from the left edge at mid-height shows plain background, which can be compared
  // with the layout's colour.
  EXPECT_TRUE(near(pixelAt(image, agree.x + 6, agree.center().y),
                   Bitmap::pack(backgroundOf(*world, "Canvas/PrivacyPanel/AgreeButton"))));
  EXPECT_GT(agree.x, 320) << "Agree is right of centre";
  // Its label and the panel's text have ink.
  EXPECT_GT(inkIn(image, agree), 20);
  const UiRect panel = rectOf("Canvas/PrivacyPanel");
  // Since y runs up, starting at 70% of the height selects the top 30% of the panel.
  EXPECT_GT(
      inkIn(image, {panel.x, panel.y + panel.height * 0.7f, panel.width, panel.height * 0.3f}), 50);
}

TEST_F(UiDisplayTest, AClickFromTheMouseMovesTheMenuChainOn) {
  loadScene("MainMenu");
  const UiRect play = rectOf("Canvas/MainDialoge/PlayButton");
  clickAt(play.center().x, play.center().y);
  frames(2);
  keep(shot(), "menu");
  // The play button's routine waits seven seconds, then shows the robot choice.
  frames(8 * 30, 1.0f / 30);
  EXPECT_FALSE(world->find("Canvas/MainDialoge"));
  Object* next = world->find("Canvas/PlayerSelection");
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->activeInHierarchy());
  keep(shot(), "menu_next");
}

TEST_F(UiDisplayTest, AClickBesideAButtonDoesNothing) {
  loadScene("MainMenu");
  const UiRect play = rectOf("Canvas/MainDialoge/PlayButton");
  // Twenty units left of the button's edge at the same height, so the horizontal miss is the sole
  // difference from a good click.
  clickAt(play.x - 20, play.center().y);
  // 240 frames of 1/30 s make eight seconds, longer than the seven-second wait that a click on the
  // button would have started.
  frames(8 * 30, 1.0f / 30);
  EXPECT_TRUE(world->find("Canvas/MainDialoge"));
}

TEST_F(UiDisplayTest, APressOnTheUiIsNotAPressForTheGame) {
  loadScene("MainMenu");
  frames(1);
  const UiRect play = rectOf("Canvas/MainDialoge/PlayButton");
  const Input& input = Input::of(*world);
  struct Case {
    const char* what;
    bool finger;
    float x;
    bool onUi;
  };
  // The cases beside the button come first; those on it start the menu routine that the last check
  // of the test relies on.
  const Case cases[] = {{"the mouse beside the button", false, play.x - 20, false},
                        {"a finger beside the button", true, play.x - 20, false},
                        {"the mouse on the button", false, play.center().x, true},
                        {"a finger on the button", true, play.center().x, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.finger ? fingerAt(c.x, play.center().y, true) : mouseAt(c.x, play.center().y, true);
    frames(1);
    // Beside the button either device counts as the primary pointer; on the button neither does,
    // because the UI has taken the press.
    EXPECT_EQ(input.getPrimaryPointer(), !c.onUi);
    // A finger must not show up as mouse button 0, and in the next check the mouse must not show
    // up as a touch.
    EXPECT_EQ(input.getMouseButton(0), !c.onUi && !c.finger);
    EXPECT_EQ(input.touchCount(), !c.onUi && c.finger ? 1 : 0);
    c.finger ? fingerAt(c.x, play.center().y, false) : mouseAt(c.x, play.center().y, false);
    frames(1);
    // Each case has to end released, or the held press would leak into the next one.
    EXPECT_FALSE(input.getPrimaryPointer());
  }
  frames(8 * 30, 1.0f / 30);
  EXPECT_FALSE(world->find("Canvas/MainDialoge")) << "the UI still took the clicks";
}

TEST_F(UiDisplayTest, AResizeKeepsTheAnchors) {
  loadScene("MainMenu");
  struct Case {
    int width, height;
  };
  // 16:9, 4:3 and a tall phone.
  for (const Case& c : {Case{640, 360}, Case{480, 360}, Case{780, 360}}) {
    // Changes the screen size directly, without resizing the window, so no window event is
    // involved.
    RenderSystem::of(*world).setScreenSize(c.width, c.height);
    frames(1);
    const Bitmap image = shot();
    keep(image, "menu_" + std::to_string(c.width));
    const UiRect title = rectOf("Canvas/MainDialoge/GameName");
    // A centred anchor follows the width: the title's centre belongs at 320, 240 and 390 for the
    // three sizes.
    EXPECT_NEAR(title.center().x, c.width / 2.0f, 1) << c.width;
    const UiRect play = rectOf("Canvas/MainDialoge/PlayButton");
    EXPECT_GE(play.x, 0) << c.width;
    // With the check on the left edge, this keeps the whole button on screen even at the narrowest
    // width.
    EXPECT_LE(play.x + play.width, static_cast<float>(c.width)) << c.width;
    EXPECT_TRUE(near(pixelAt(image, play.x + 4, play.center().y),
                     Bitmap::pack(backgroundOf(*world, "Canvas/MainDialoge/PlayButton")), 40))
        << c.width;
  }
}

TEST_F(UiDisplayTest, TheGearOpensTheSettingsOverTheMenuWithoutMovingItsChain) {
  loadScene("MainMenu");
  // A finger opens it, as a tap on a phone would.
  const UiRect gear = rectOf("Canvas/MainDialoge/SettingsButton");
  tapAt(gear.center().x, gear.center().y);
  frames(2);
  Object* overlay = world->find("Settings/SettingsOverlay");
  ASSERT_TRUE(overlay);
  const Bitmap image = shot();
  keep(image, "settings");
  EXPECT_TRUE(world->find("Canvas/MainDialoge"));
  // The overlay takes the clicks over the menu: its Close button hides it again.
  const UiRect close = rectOf("Settings/SettingsOverlay/SettingsCard/SettingsClose");
  EXPECT_GT(inkIn(image, close), 20);
  // The close button is reached by mouse although the overlay was opened by finger, so both
  // devices are covered.
  clickAt(close.center().x, close.center().y);
  frames(2);
  EXPECT_FALSE(overlay->activeInHierarchy());
  EXPECT_TRUE(world->find("Canvas/MainDialoge"));
}

TEST_F(UiDisplayTest, F1AndF11FromTheKeyboardOpenTheOptionsAndFlipFullscreen) {
  loadScene("MainMenu");
  // Sends the press and the release directly to the window, then runs two frames so the world can
  // react before the checks.
  auto key = [&](SDL_Keycode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = code;
      window().handle(e);
    }
    frames(2);
  };
  key(SDLK_F1);
  Object* overlay = world->find("Settings/SettingsOverlay");
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->activeInHierarchy());
  key(SDLK_F11);
  // The stored setting and the window's real state are checked separately, as one could change
  // without the other.
  EXPECT_TRUE(SettingsStore::of(*world).get().fullscreen);
  EXPECT_TRUE(window().fullscreen()) << "the window follows the setting";
  key(SDLK_F11);
  EXPECT_FALSE(window().fullscreen());
  // The same key closes the options again, so F1 works as a toggle.
  key(SDLK_F1);
  EXPECT_FALSE(overlay->activeInHierarchy());
}

TEST_F(UiDisplayTest, TheGameplaySceneDrawsTheCityUnderItsHud) {
  loadScene("Gameplay");
  frames(40);
  const Bitmap image = shot();
  keep(image, "gameplay");
  // The city and the sky, not the clear colour.
  const Color sky = RenderSystem::of(*world).settings.skyColor;
  // Every 53rd pixel is sorted into sky or not sky; the city and HUD together must outnumber the
  // sky samples.
  int skyPixels = 0, other = 0;
  for (int i = 0; i < image.width * image.height; i += 53) {
    const uint32_t p = image.pixel(i % image.width, i / image.width);
    (near(p, Bitmap::pack(sky), 12) ? skyPixels : other)++;
  }
  EXPECT_GT(other, skyPixels);
  // The level's statement is written in the middle, the Play button waits under it.
  const UiRect statement = rectOf("Canvas/Statement");
  // Counts samples close to the statement's gold colour, two pixels apart, which shows that the
  // text is drawn and not just laid out.
  int gold = 0;
  for (int y = static_cast<int>(statement.y); y < statement.y + statement.height; y += 2)
    for (int x = static_cast<int>(statement.x); x < statement.x + statement.width; x += 2)
      if (near(pixelAt(image, static_cast<float>(x), static_cast<float>(y)), 0xFFD14CFF, 50))
        ++gold;
  EXPECT_GT(gold, 30);
  const UiRect play = rectOf("Canvas/PlayButton");
  EXPECT_TRUE(near(pixelAt(image, play.x + 5, play.center().y),
                   Bitmap::pack(backgroundOf(*world, "Canvas/PlayButton")), 30));
}

TEST_F(UiDisplayTest, ResizingTheWindowResizesTheScreen) {
  loadScene("MainMenu");
  SDL_SetWindowSize(window().sdlWindow(), 480, 360);
  // A window system may apply the new size later, so this polls up to 50 times with 10 ms pauses,
  // about half a second, and stops as soon as the size arrives.
  for (int i = 0; i < 50 && RenderSystem::of(*world).screen().width != 480; ++i) {
    SDL_Delay(10);
    frames(1);
  }
  EXPECT_EQ(RenderSystem::of(*world).screen().width, 480);
  EXPECT_EQ(RenderSystem::of(*world).screen().height, 360);
  const UiRect title = rectOf("Canvas/MainDialoge/GameName");
  EXPECT_NEAR(title.center().x, 240, 1);
  // The window is shared by the whole program, so its usual size is restored for the tests that
  // follow.
  SDL_SetWindowSize(window().sdlWindow(), 640, 360);
  for (int i = 0; i < 50 && RenderSystem::of(*world).screen().width != 640; ++i) {
    SDL_Delay(10);
    frames(1);
  }
}

TEST_F(UiDisplayTest, LosingFocusPausesAndClosingTheWindowQuits) {
  loadScene("MainMenu");
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // SDL window events carry the id of their window, so the made-up event names the test window.
  e.window.windowID = SDL_GetWindowID(window().sdlWindow());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  window().handle(e);
  // A false return from beginFrame is how the window reports that it is paused; regaining focus
  // must make it true again.
  EXPECT_FALSE(window().beginFrame());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  window().handle(e);
  EXPECT_TRUE(window().beginFrame());
  // Checked before the close event, to show that losing and regaining focus did not ask to quit.
  EXPECT_FALSE(world->app().quitRequested());
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  window().handle(e);
  EXPECT_TRUE(world->app().quitRequested());
}

}  // namespace

}  // namespace mc::test

/*
 * Carries the tests that need real drawing: it opens one hidden window on demand, gives each test
 * a new world attached to it, and turns screen points into SDL events and pixel lookups. Screen
 * points count from the lower-left corner, while SDL events and bitmap rows count from the top, so
 * the helpers flip y on the way. Mouse and finger helpers merely queue events, which take effect
 * when frames() next runs. The main function opens the window before the tests and closes it after
 * them.
 */
#include "display/display_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_layout.h"

namespace mc::test {

namespace {

std::unique_ptr<DesktopWindow> g_window;
std::string g_error;

}  // namespace

bool DisplayTest::available() {
  // The attempt is remembered even when it fails, so later calls neither retry nor replace the
  // message in g_error.
  static bool tried = false;
  if (!tried) {
    tried = true;
    DesktopWindow::Options o;
    o.width = 640;
    o.height = 360;
    o.hidden = true;
    o.vsync = false;
    DesktopFailure failure;
    g_window = DesktopWindow::open(o, g_error, failure);
  }
  return g_window != nullptr;
}

DesktopWindow& DisplayTest::window() {
  return *g_window;
}

void DisplayTest::SetUp() {
  ASSERT_TRUE(available()) << g_error;
  WorldSettings settings;
  settings.assetsDir = MECHCITY_ASSETS_DIR;
  world = std::make_unique<World>(settings);
  world->scenes().steppedLoads = true;
  window().attach(*world);
  // Set for each test because the new world has its own render system, and the pixel checks count
  // on 640 x 360.
  RenderSystem::of(*world).setScreenSize(640, 360);
}

void DisplayTest::TearDown() {
  // The world is null if SetUp stopped at its first assertion. Detaching comes first so that the
  // window is not left attached to a destroyed world.
  if (world) window().detach();
  world.reset();
}

void DisplayTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    window().beginFrame();
    world->frame(dt);
    window().endFrame();
  }
}

void DisplayTest::loadScene(const std::string& name) {
  ASSERT_TRUE(world->scenes().readBuildList());
  ASSERT_TRUE(world->scenes().loadNow(world->scenes().buildIndexOf(name)));
  frames(2);
}

Bitmap DisplayTest::shot() {
  return RenderSystem::of(*world).screenshot();
}

uint32_t DisplayTest::pixelAt(const Bitmap& image, float x, float y) const {
  const int px = std::clamp(static_cast<int>(x), 0, image.width - 1);
  // In a 360-pixel-high image, y = 0 gives row 359 and y = 355 gives row 4; points outside are
  // clamped to the nearest edge.
  const int py = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
  return image.pixel(px, py);
}

UiRect DisplayTest::rectOf(const std::string& path) {
  Object* target = world->find(path);
  // A value-returning function cannot use ASSERT, so a missing path is recorded as a failure and
  // the search still ends in an empty rectangle.
  EXPECT_NE(target, nullptr) << path;
  for (const UiNode& n : layoutUi(*world, RenderSystem::of(*world).screen()))
    if (n.object == target) return n.rect;
  ADD_FAILURE() << path << " is not laid out";
  return {};
}

void DisplayTest::clickAt(float x, float y) {
  mouseAt(x, y, true);
  mouseAt(x, y, false);
}

void DisplayTest::tapAt(float x, float y) {
  fingerAt(x, y, true);
  fingerAt(x, y, false);
}

void DisplayTest::mouseAt(float x, float y, bool down) {
  // Window points: y runs down; the hidden test window has no high-DPI scale to undo.
  const Screen& s = RenderSystem::of(*world).screen();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window().sdlWindow(), &ww, &wh);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(x * static_cast<float>(ww) / static_cast<float>(s.width));
  // On a 360-high screen with a window of the same height, y = 300 becomes window row 60.
  e.button.y = static_cast<int>((static_cast<float>(s.height) - y) * static_cast<float>(wh) /
                                static_cast<float>(s.height));
  SDL_PushEvent(&e);
}

void DisplayTest::fingerAt(float x, float y, bool down) {
  const Screen& s = RenderSystem::of(*world).screen();
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  // Down and up share one id so that they belong to the same finger.
  e.tfinger.fingerId = 7;
  e.tfinger.x = x / static_cast<float>(s.width);
  // SDL touch positions are fractions of the window with y down: y = 90 on a 360-high screen gives
  // 0.75.
  e.tfinger.y = 1 - y / static_cast<float>(s.height);
  SDL_PushEvent(&e);
}

void DisplayTest::keep(const Bitmap& image, const std::string& name) const {
  const char* dir = std::getenv("MECHCITY_SHOTS");
  if (!dir || !*dir) return;
  std::string error;
  image.writePng(std::string(dir) + "/" + name + ".png", error);
}

bool near(uint32_t a, uint32_t b, int tolerance) {
  // Shifts 8, 16 and 24 read blue, green and red; stopping short of shift 0 is what leaves alpha
  // out.
  for (int shift = 8; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF),
              cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

}  // namespace mc::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The mixer runs on a silent device when the machine has no sound card (CI).
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The hidden test window never has focus; controllers still count.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
  if (!mc::test::DisplayTest::available()) {
    std::printf("skipped: %s\n", mc::test::g_error.c_str());
    // Exit code 77 is the usual way to tell a test harness such as Automake's that the program was
    // skipped, not failed.
    return 77;
  }
  const int code = RUN_ALL_TESTS();
  // Closes the window while main is still running, instead of leaving it to the destruction of
  // globals.
  mc::test::g_window.reset();
  return code;
}

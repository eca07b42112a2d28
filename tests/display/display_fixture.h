#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/bitmap.h"
#include "platform/ui/rect_layout.h"
#include "platform/window/desktop_window.h"

namespace mc::test {

// One hidden window for the whole program; each test attaches a fresh world to it.
class DisplayTest : public ::testing::Test {
 public:
  static DesktopWindow& window();
  static bool available();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs frames the way the runner does with a window: events, frame, UI and present.
  void frames(int n, float dt = 1.0f / 60);
  void loadScene(const std::string& name);
  Bitmap shot();
  // The pixel at screen point (x, y) from the lower-left corner, as 0xRRGGBBAA.
  uint32_t pixelAt(const Bitmap& image, float x, float y) const;
  // The screen rectangle the drawn UI gives the object at that path.
  UiRect rectOf(const std::string& path);
  void clickAt(float x, float y);
  // A finger down and up at the screen point.
  void tapAt(float x, float y);
  // The left mouse button, or a finger, going down or up at the screen point.
  void mouseAt(float x, float y, bool down);
  void fingerAt(float x, float y, bool down);
  // Writes the image under $MECHCITY_SHOTS when set, to look at.
  void keep(const Bitmap& image, const std::string& name) const;

  std::unique_ptr<World> world;
};

// Channels within `tolerance` of each other (alpha ignored).
bool near(uint32_t a, uint32_t b, int tolerance = 24);

}  // namespace mc::test

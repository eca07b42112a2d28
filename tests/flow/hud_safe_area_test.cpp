/*
 * Loads the gameplay scene from the assets, puts a banner at the top and checks the computed
 * layout for collisions. The elements that gameplay shows at different moments are all activated
 * in one world, and the settings are opened through their own component. The layout is then worked
 * out afresh for three screen sizes, each named element being compared with the banner's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/settings/settings_panel.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace mc {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning y
// 0 to 100 and one starting at y 100 give 100 < 100, which is false.
bool overlaps(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Tests each root's own name before searching beneath it, and returns the first match or null.
Object* findNamed(World& world, const std::string& name) {
  for (Object* r : world.roots()) {
    if (r->name() == name) return r;
    if (Transform* t = r->transform().find(name)) return &t->object();
  }
  return nullptr;
}

// The HUD, the dialogs' headings and the options card stay clear of a banner at the top, on a
// desktop window, a wide phone and a tablet.
TEST(HudSafeArea, NothingTheGameplaySceneShowsSitsUnderATopBanner) {
  World world(WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false});
  ASSERT_TRUE(world.scenes().readBuildList());
  ASSERT_TRUE(world.scenes().loadNow(2));
  // A smart banner as the ad network shows it.
  Object& banner = world.createObject("AdSmartBanner");
  banner.transform().setPosition({0.5f, 1, 0});
  banner.addComponent<Image>().picture = "ad_banner";
  const char* shown[] = {"Timer",       "Destroy",     "Statement",   "PauseButton",
                         "PausedPanel", "FailedPanel", "SuccessPanel"};
  for (const char* name : shown) {
    Object* o = findNamed(world, name);
    ASSERT_NE(o, nullptr) << name;
    o->setActive(true);
  }
  Object* settings = findNamed(world, "Settings");
  ASSERT_NE(settings, nullptr);
  settings->getComponent<SettingsPanel>()->Open();
  world.frame(1.0f / 60);

  const Screen screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  for (const Screen& screen : screens) {
    const auto nodes = layoutUi(world, screen);
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    UiRect bannerRect;
    for (const UiNode& n : nodes)
      if (n.object == &banner) bannerRect = n.rect;
    // Without a banner of real height the overlap checks below would prove nothing.
    ASSERT_GT(bannerRect.height, 0) << at;
    // Y grows upwards, so the banner's top edge is y plus height and must meet the top of the
    // screen.
    EXPECT_NEAR(bannerRect.y + bannerRect.height, static_cast<float>(screen.height), 0.5f) << at;
    std::vector<std::string> names(std::begin(shown), std::end(shown));
    // The card is not activated by name above; it appears because the settings were opened.
    names.push_back("SettingsCard");
    for (const std::string& name : names) {
      // Guards against an empty pass: a name with no node in the layout would otherwise skip both
      // checks.
      bool found = false;
      for (const UiNode& n : nodes) {
        if (n.object->name() != name) continue;
        found = true;
        EXPECT_FALSE(overlaps(n.rect, bannerRect))
            << name << " at " << at << ": top " << n.rect.y + n.rect.height << ", banner from "
            << bannerRect.y;
        // Moving clear of the banner must not push an element past the bottom edge, which is y 0.
        EXPECT_GE(n.rect.y, 0) << name << " at " << at;
      }
      EXPECT_TRUE(found) << name << " at " << at;
    }
  }
}

}  // namespace
}  // namespace mc

/*
 * Follows the UI from anchors to drawing: placeRect turns one placement into a rectangle,
 * Canvas::scaleFor gives the factor from canvas units to pixels, and layoutUi flattens a world's
 * canvases and views into nodes in drawing order, which pickUi and paintUi then read. Rectangles
 * start at their lower left corner with y going up, so a 50 pixel banner at the top of a 720 pixel
 * screen has y = 670. A node list describes the world at the time of the call, so the tests lay
 * out again after changing an object.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_paint.h"

namespace mc {
namespace {

TEST(RectLayoutPlace, AnchorsPivotSizeAndOffset) {
  const UiRect parent{100, 50, 400, 200};
  struct Case {
    const char* what;
    RectPlacement place;
    float scale;
    UiRect expected;
  };
  // The size is added to the span between the anchors, and the pivot is the point of the box that
  // lands on the anchor point plus offset. In the second case the parent's corner is (500, 250),
  // the offset makes it (490, 240), and taking off the full 60 x 30 gives (430, 210). In the third
  // the span is 400 x 200, so a size of -20 leaves 380 x 180.
  const Case cases[] = {
      {"centred box",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}},
       1,
       {250, 130, 100, 40}},
      {"top-right corner, pivot there, offset inwards",
       {{1, 1}, {1, 1}, {1, 1}, {60, 30}, {-10, -10}},
       1,
       {430, 210, 60, 30}},
      {"stretch with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
       1,
       {110, 60, 380, 180}},
      {"canvas units scale size and offset, not anchors",
       {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}},
       2,
       {110, 60, 20, 20}},
      {"stretched across, pinned to the bottom",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 0}},
       1,
       {100, 50, 400, 50}},
  };
  for (const Case& c : cases) {
    const UiRect r = placeRect(c.place, parent, c.scale);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.what;
  }
}

TEST(CanvasScale, FollowsWidthHeightOrABlend) {
  Canvas c;
  c.referenceResolution = {1280, 720};
  c.match = 1;
  EXPECT_FLOAT_EQ(c.scaleFor(2560, 1440), 2);
  EXPECT_FLOAT_EQ(c.scaleFor(960, 720), 1);   // 4:3 keeps the height
  EXPECT_FLOAT_EQ(c.scaleFor(1560, 720), 1);  // a tall phone too
  c.match = 0;
  EXPECT_FLOAT_EQ(c.scaleFor(640, 1000), 0.5f);
  // The blend is geometric: the width ratio is 2 and the height ratio 0.5, and the square root of
  // their product is 1, where a plain average would give 1.25.
  c.match = 0.5f;
  EXPECT_NEAR(c.scaleFor(2560, 360), 1, 1e-5f);  // twice as wide, half as high
  EXPECT_GT(c.scaleFor(0, 0), 0);                // a zero screen never divides by zero
}

class UiTreeTest : public ::testing::Test {
 protected:
  // Sets just size and offset, so the boxes rely on the default anchors and pivot, which centre
  // them on the parent.
  Object& ui(const std::string& name, Transform* parent, Vector2 size, Vector2 offset) {
    Object& o = world.createObject(name, parent);
    auto& l = o.addComponent<RectLayout>();
    l.size = size;
    l.offset = offset;
    return o;
  }
  World world;
  Screen screen{1280, 720};
};

TEST_F(UiTreeTest, PickingFindsTheTopmostButtonAndSkipsWhatTakesNoPointer) {
  Object& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  Object& back = ui("Back", &canvas.transform(), {400, 400}, {0, 0});
  back.addComponent<Button>();
  Object& front = ui("Front", &canvas.transform(), {100, 100}, {0, 0});
  front.addComponent<Button>();
  Object& caption = ui("Caption", &canvas.transform(), {100, 100}, {0, 0});
  caption.addComponent<Label>().text = "over both, takes no pointer";
  world.frame(1.0f / 60);
  const auto nodes = layoutUi(world, screen);
  EXPECT_EQ(pickUi(nodes, {640, 360}), &front);
  // 790 lies outside the front box, which spans 590 to 690, but inside the back one, which spans
  // 440 to 840. At the centre all three overlap, and the caption on top is passed over because it
  // has no Button.
  EXPECT_EQ(pickUi(nodes, {640 + 150, 360}), &back);
  EXPECT_EQ(pickUi(nodes, {10, 10}), nullptr);
  front.setActive(false);
  EXPECT_EQ(pickUi(layoutUi(world, screen), {640, 360}), &back);
}

TEST_F(UiTreeTest, HigherCanvasesDrawLaterAndChildrenFollowTheirParents) {
  Object& top = world.createObject("Top");
  // Created first but sorted last, so the order of creation cannot pass for the sort order.
  top.addComponent<Canvas>().sortOrder = 5;
  Object& low = world.createObject("Low");
  low.addComponent<Canvas>();
  Object& child = ui("Child", &low.transform(), {10, 10}, {0, 0});
  world.frame(1.0f / 60);
  const auto nodes = layoutUi(world, screen);
  // A canvas is a node too: two canvases and one child make three.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].object, &low);
  EXPECT_EQ(nodes[1].object, &child);
  EXPECT_EQ(nodes[2].object, &top);
}

TEST(AdViewLayout, AdViewsTakeTheirPlacesWithoutALayout) {
  const Screen screen{1280, 720};
  struct Case {
    const char* name;
    const char* picture;
    Vector3 anchor;
    UiRect expected;
  };
  // Canvas units are pixels on a 1280x720 screen.
  const Case cases[] = {
      {"AdBanner", "ad_banner", {0.5f, 0, 0}, {480, 0, 320, 50}},
      {"AdSmartBanner", "ad_banner", {0.5f, 1, 0}, {0, 670, 1280, 50}},
      {"AdRect", "ad_rect", {1, 0, 0}, {980, 0, 300, 250}},
      {"AdInterstitial", "ad_fullscreen", {0.5f, 0.5f, 0}, {0, 0, 1280, 720}},
  };
  for (const Case& c : cases) {
    World w;
    Object& view = w.createObject(c.name);
    view.transform().setPosition(c.anchor);
    view.addComponent<Image>().picture = c.picture;
    w.frame(1.0f / 60);
    const auto nodes = layoutUi(w, screen);
    ASSERT_EQ(nodes.size(), 1u) << c.name;
    EXPECT_NEAR(nodes[0].rect.x, c.expected.x, 0.01f) << c.name;
    EXPECT_NEAR(nodes[0].rect.y, c.expected.y, 0.01f) << c.name;
    EXPECT_NEAR(nodes[0].rect.width, c.expected.width, 0.01f) << c.name;
    EXPECT_NEAR(nodes[0].rect.height, c.expected.height, 0.01f) << c.name;
  }
}

TEST(UiSafeArea, EdgeBannersTakeTheirBandsAndSafeLayoutsKeepOutOfThem) {
  {
    World empty;  // one world at a time: this one goes before the banners' world is made
    const UiRect whole = uiSafeArea(empty, {1280, 720});
    EXPECT_EQ(whole.y, 0);
    EXPECT_EQ(whole.height, 720);
  }
  World w;
  auto view = [&](const char* name, const char* picture, Vector3 anchor) -> Object& {
    Object& o = w.createObject(name);
    o.transform().setPosition(anchor);
    o.addComponent<Image>().picture = picture;
    return o;
  };
  view("AdSmartBanner", "ad_banner", {0.5f, 1, 0});
  view("AdBanner", "ad_banner", {0, 0, 0});        // a corner banner still takes its edge
  view("AdRect", "ad_rect", {0.5f, 1, 0});         // content ads cover the game on purpose
  view("AdBanner", "ad_banner", {0.5f, 0.5f, 0});  // nowhere near an edge
  view("AdBanner", "ad_banner", {0.5f, 1, 0}).setActive(false);
  Object& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();  // 1280x720, match 0.5
  Object& heading = w.createObject("Heading", &canvas.transform());
  auto& l = heading.addComponent<RectLayout>();
  l.anchorMin = l.anchorMax = l.pivot = {0.5f, 1};
  l.size = {400, 60};
  l.safeArea = true;
  Object& plain = w.createObject("Plain", &canvas.transform());
  auto& p = plain.addComponent<RectLayout>();
  p.anchorMin = p.anchorMax = p.pivot = {0.5f, 1};
  p.size = {400, 60};
  w.frame(1.0f / 60);
  // Both screens are 16:9, so the canvas scale equals k whatever the match. The top and bottom
  // banners take 50 units each, leaving 720 - 100 = 620, which doubles to 1240 pixels on the
  // larger screen.
  const Screen screens[] = {{1280, 720}, {2560, 1440}};
  for (const Screen& screen : screens) {
    const float k = static_cast<float>(screen.height) / 720;
    const UiRect safe = uiSafeArea(w, screen);
    EXPECT_NEAR(safe.y, 50 * k, 0.01f) << screen.height;
    EXPECT_NEAR(safe.height, 620 * k, 0.01f) << screen.height;
    for (const UiNode& n : layoutUi(w, screen)) {
      const float top = n.rect.y + n.rect.height;
      // Both boxes hang by their top edge from the top of their area. The one with safeArea set
      // starts below the banner at 670, while the other keeps the screen's edge at 720, so a
      // layout has to ask to be kept clear.
      if (n.object == &heading) {
        EXPECT_NEAR(top, 670 * k, 0.01f);
      } else if (n.object == &plain) {
        EXPECT_NEAR(top, 720 * k, 0.01f);
      }
    }
  }
}

// A picture keeps its shape: the title card's 1024 x 256 picture in a 560 x 280 box is drawn
// 560 x 140, centred; a tall one is narrowed instead; no area or no known shape stretches.
TEST(PictureAspect, PicturesFitTheirBoxCentredWithoutStretching) {
  // The aspect is width over height. In the second case the full height of 100 allows a width of
  // 100 x 0.5 = 50, and the 150 left over is split into 75 on each side.
  const struct {
    UiRect box;
    float aspect;
    UiRect drawn;
  } cases[] = {
      {{100, 200, 560, 280}, 4, {100, 270, 560, 140}}, {{0, 0, 200, 100}, 0.5f, {75, 0, 50, 100}},
      {{10, 10, 300, 150}, 2, {10, 10, 300, 150}},     {{10, 10, 300, 150}, 0, {10, 10, 300, 150}},
      {{10, 10, 0, 150}, 2, {10, 10, 0, 150}},
  };
  for (const auto& c : cases) {
    const UiRect r = fitAspect(c.box, c.aspect);
    EXPECT_FLOAT_EQ(r.x, c.drawn.x);
    EXPECT_FLOAT_EQ(r.y, c.drawn.y);
    EXPECT_FLOAT_EQ(r.width, c.drawn.width);
    EXPECT_FLOAT_EQ(r.height, c.drawn.height);
  }
  // Pictures keep their shape unless the scene says otherwise.
  World world;
  Object& o = world.createObject("Title");
  o.addComponent<Canvas>();
  Image& image = o.addComponent<Image>();
  image.picture = "game_title";
  std::vector<UiDrawCommand> drawn = paintUi(world, layoutUi(world, {1280, 720}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].preserveAspect);
  image.preserveAspect = false;
  // Painted again because the commands in hand were made while the flag was still set.
  drawn = paintUi(world, layoutUi(world, {1280, 720}));
  EXPECT_FALSE(drawn[0].preserveAspect);
}

TEST(ButtonLookTest, StatesLookDifferentAndDisabledWins) {
  const Color base{0.2f, 0.6f, 0.3f, 1};
  // The three flags are enabled, hovered and pressed. The disabled case sets the other two as
  // well, to prove that they have no say then.
  const Color normal = buttonLook(base, true, false, false);
  const Color hover = buttonLook(base, true, true, false);
  const Color pressed = buttonLook(base, true, true, true);
  const Color disabled = buttonLook(base, false, true, true);
  EXPECT_EQ(normal, base);
  EXPECT_GT(hover.g, normal.g);
  EXPECT_LT(pressed.g, normal.g);
  // The base has unequal red and green, so equal channels cannot come from merely darkening or
  // fading it.
  EXPECT_FLOAT_EQ(disabled.r, disabled.g);  // grey
  EXPECT_LT(disabled.a, 1);
}

}  // namespace
}  // namespace mc

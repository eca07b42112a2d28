#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_layout.h"

namespace mc {

class Object;
class World;

// One active UI object where the layout puts it, in screen pixels from the lower-left corner.
struct UiNode {
  Object* object = nullptr;
  UiRect rect;
  float scale = 1;  // screen pixels per canvas unit
};

// Every active object of the world's root trees, laid out, in draw order: canvases by sort
// order, then each tree in hierarchy order (parents before children). Objects without a
// RectLayout fill their parent; a root without a Canvas lays out on a default canvas. The ad
// views the ad network makes get their usual places; layouts marked `safeArea` keep out of
// their bands.
std::vector<UiNode> layoutUi(World& world, const Screen& screen);

// The part of the screen the shown ad banners leave free (pixels): a banner along the top or the
// bottom edge takes that edge's band across the whole width. Full-screen ads and a medium
// rectangle away from the edges do not count; they cover the game on purpose.
UiRect uiSafeArea(World& world, const Screen& screen);

// The topmost node under the point that takes pointer events (a button, a touch control, an ad
// close button); null when there is none.
Object* pickUi(const std::vector<UiNode>& nodes, Vector2 point);

}  // namespace mc

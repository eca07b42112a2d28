#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/ui_draw_command.h"

namespace mc {

// Where a UI object sits inside its parent's rectangle, in canvas units with y up: the anchors
// are fractions of the parent (equal anchors pin a point, different ones stretch), `size` is
// added to the anchored span, `pivot` is the fraction of the own rectangle placed at the anchor
// plus `offset`. An optional `background` (alpha above 0) fills it, with rounded corners. With
// `safeArea` the parent's rectangle is first cut to the screen's safe area (what the shown ad
// banners leave free), so HUD items and headings never sit under a banner.
class RectLayout : public Component {
  MC_COMPONENT(RectLayout)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{100, 100};
  Vector2 offset;
  Color background{0, 0, 0, 0};
  float cornerRadius = 0;
  bool safeArea = false;
};

// The placement part of a RectLayout, as a value.
struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{100, 100};
  Vector2 offset;
};

// The rectangle placed inside `parent` (pixels); canvas units count `unitScale` pixels.
UiRect placeRect(const RectPlacement& place, const UiRect& parent, float unitScale);
inline UiRect placeRect(const RectLayout& l, const UiRect& parent, float unitScale) {
  return placeRect(RectPlacement{l.anchorMin, l.anchorMax, l.pivot, l.size, l.offset}, parent,
                   unitScale);
}

}  // namespace mc

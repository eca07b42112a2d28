#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace mc {

// Where a UI object sits inside its parent's rectangle, in canvas units with y up: the anchors
// are fractions of the parent (equal anchors pin a point, different ones stretch), `size` is
// added to the anchored span, `pivot` is the fraction of the own rectangle placed at the anchor
// plus `offset`. An optional `background` (alpha above 0) fills it, with rounded corners.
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
};

// An axis-aligned rectangle, lower-left corner and size.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  bool contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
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

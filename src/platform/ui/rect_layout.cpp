/*
 * Registers the layout's fields and computes a rectangle in pixels from its parent's.
 */
#include "platform/ui/rect_layout.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(RectLayout) {
  t.field("anchorMin", &RectLayout::anchorMin)
      .field("anchorMax", &RectLayout::anchorMax)
      .field("pivot", &RectLayout::pivot)
      .field("size", &RectLayout::size)
      .field("offset", &RectLayout::offset)
      .field("background", &RectLayout::background)
      .field("cornerRadius", &RectLayout::cornerRadius)
      .field("safeArea", &RectLayout::safeArea);
}

// Example: a 1000 x 500 parent at 0, 0, scale 2, anchors and pivot at 1, 1, size 72 x 72 and
// offset -16, -16. The span is 0, the size 144 x 144, the pivot lands at 968, 468, and the
// rectangle starts at 824, 324.
UiRect placeRect(const RectPlacement& l, const UiRect& parent, float unitScale) {
  const float ax0 = parent.x + parent.width * l.anchorMin.x;
  const float ay0 = parent.y + parent.height * l.anchorMin.y;
  const float spanX = parent.width * (l.anchorMax.x - l.anchorMin.x);
  const float spanY = parent.height * (l.anchorMax.y - l.anchorMin.y);
  UiRect r;
  r.width = spanX + l.size.x * unitScale;
  r.height = spanY + l.size.y * unitScale;
  const float px = ax0 + spanX * l.pivot.x + l.offset.x * unitScale;
  const float py = ay0 + spanY * l.pivot.y + l.offset.y * unitScale;
  r.x = px - r.width * l.pivot.x;
  r.y = py - r.height * l.pivot.y;
  return r;
}

}  // namespace mc

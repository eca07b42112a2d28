#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace mc {

// An axis-aligned rectangle, lower-left corner and size.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  bool contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The largest rect of `aspect` (width / height) inside `box`, centred in it; `box` itself when
// either has no area.
inline UiRect fitAspect(UiRect box, float aspect) {
  if (aspect <= 0 || box.width <= 0 || box.height <= 0) return box;
  UiRect r = box;
  if (box.width / box.height > aspect)
    r.width = box.height * aspect;
  else
    r.height = box.width / aspect;
  r.x += (box.width - r.width) * 0.5f;
  r.y += (box.height - r.height) * 0.5f;
  return r;
}

// One thing the drawn UI shows, in screen pixels from the lower-left corner. The UI paints them
// (`paintUi`), a render backend draws them.
struct UiDrawCommand {
  enum class Kind { Rect, Image, Text };
  Kind kind = Kind::Rect;
  UiRect rect;
  Color color;
  float radius = 0;     // rounded corners of a rect (pixels); half the height makes a pill
  std::string texture;  // Image: picture name under assets/textures
  float u1 = 1;         // Image: the right edge of the texture shown (fill amount)
  // Image: keep the picture's width / height inside `rect` (before the fill cut its width).
  bool preserveAspect = false;
  std::string text;  // Text: wrapped to the rect's width
  float fontPixels = 24;
  int alignX = 1, alignY = 1;  // Text: 0 left/bottom, 1 centre, 2 right/top
};

}  // namespace mc

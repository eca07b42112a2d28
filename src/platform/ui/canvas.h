#pragma once

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace mc {

// The root of a drawn UI tree. Its children lay out in canvas units that scale with the screen
// from `referenceResolution`: `match` 0 follows the width, 1 the height, between blends the two
// (so a layout made at 16:9 still fits at 4:3 and on a tall phone).
class Canvas : public Component {
  MC_COMPONENT(Canvas)
 public:
  Vector2 referenceResolution{1280, 720};
  float match = 0.5f;
  int sortOrder = 0;  // higher canvases draw later, over lower ones

  // Screen pixels per canvas unit on a screen of that size.
  float scaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace mc

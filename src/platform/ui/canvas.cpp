#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(Canvas) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match)
      .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(float screenWidth, float screenHeight) const {
  const float refW = std::max(referenceResolution.x, 1.0f);
  const float refH = std::max(referenceResolution.y, 1.0f);
  const float m = std::clamp(match, 0.0f, 1.0f);
  // Blending in log space keeps a 2x wider and 2x shorter screen at the same scale.
  const float logW = std::log2(std::max(screenWidth, 1.0f) / refW);
  const float logH = std::log2(std::max(screenHeight, 1.0f) / refH);
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

// A horizontal bar filled to `value` (0 to 1; values outside are shown clamped).
class ProgressBar : public Component {
  MC_COMPONENT(ProgressBar)
 public:
  float value = 0;

  void setValue(float v);
  float shownValue() const;
};

}  // namespace mc

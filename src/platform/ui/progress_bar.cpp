/*
 * Clamps the value when set and again when shown, because the reflected field can be written
 * without the setter.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(ProgressBar) {
  t.field("value", &ProgressBar::value).method("SetValue", &ProgressBar::setValue);
}

void ProgressBar::setValue(float v) {
  value = std::clamp(v, 0.0f, 1.0f);
}

float ProgressBar::shownValue() const {
  return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace mc

#include "platform/input/touch_button.h"

#include "platform/core/reflect.h"
#include "platform/input/touch_input.h"

namespace mc {

MC_REFLECT(TouchButton) {
  t.field("buttonName", &TouchButton::buttonName);
}

void TouchButton::onEnable() {
  TouchInput::of(world()).add(*this);
}

// A control that goes away while held lets go of its button.
void TouchButton::onDisable() {
  held_ = tapped_ = false;
  TouchInput::of(world()).remove(*this);
}

void TouchButton::onPointerDown() {
  held_ = tapped_ = true;
}

void TouchButton::onPointerUp() {
  held_ = false;
}

bool TouchButton::sample() {
  const bool held = held_ || tapped_;
  tapped_ = false;
  return held;
}

}  // namespace mc

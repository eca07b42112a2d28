/*
 * Turns pointer drags into a deflection that the touch kit reads through value() while the stick
 * is enabled. A drag counts only between pointer down and up; release and disabling both centre
 * the stick.
 */
#include "platform/input/touch_joystick.h"

#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/input/touch_input.h"

namespace mc {

MC_REFLECT(TouchJoystick) {
  t.field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
      .field("verticalAxisName", &TouchJoystick::verticalAxisName)
      .field("range", &TouchJoystick::range);
}

void TouchJoystick::onEnable() {
  TouchInput::of(world()).add(*this);
}

void TouchJoystick::onDisable() {
  value_ = Vector2::zero();
  dragging_ = false;
  TouchInput::of(world()).remove(*this);
}

void TouchJoystick::onPointerDown() {
  dragging_ = true;
}

void TouchJoystick::onPointerUp() {
  dragging_ = false;
  value_ = Vector2::zero();
}

// With range 100, an offset of (50, -250) gives (0.5, -1). The axes are clamped separately, so a
// full diagonal is (1, 1), longer than 1.
void TouchJoystick::drag(Vector2 offset) {
  if (!dragging_) return;
  // A stick without range cannot be deflected.
  if (range <= 0) return void(value_ = Vector2::zero());
  value_ = {std::clamp(offset.x / range, -1.0f, 1.0f), std::clamp(offset.y / range, -1.0f, 1.0f)};
}

// Works without a pointer down; a later drag overwrites both axes.
bool TouchJoystick::setAxisValue(std::string_view axisName, float value) {
  const float v = std::clamp(value, -1.0f, 1.0f);
  const bool horizontal = !axisName.empty() && axisName == horizontalAxisName;
  const bool vertical = !axisName.empty() && axisName == verticalAxisName;
  if (horizontal) value_.x = v;
  if (vertical) value_.y = v;
  return horizontal || vertical;
}

}  // namespace mc

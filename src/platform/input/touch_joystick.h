#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace mc {

// An on-screen stick: while a pointer drags it, each axis reads the drag offset over `range`
// pixels, clamped to -1..1, under the touch kit's axis names. Letting go centres it.
class TouchJoystick : public Component {
  MC_COMPONENT(TouchJoystick)
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float range = 100;

  void onEnable();
  void onDisable();
  void onPointerDown();
  void onPointerUp();

  // Pointer offset in pixels from where it went down; ignored unless a pointer is down.
  void drag(Vector2 offset);
  // Sets one axis by name as a held deflection (clamped), until changed or let go; false when
  // the stick has no axis of that name.
  bool setAxisValue(std::string_view axisName, float value);
  Vector2 value() const { return value_; }
  bool dragging() const { return dragging_; }

 private:
  Vector2 value_;
  bool dragging_ = false;
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

// An on-screen button that reports held, and pressed or released in the previous frame.
class MyButton : public Component {
  MC_COMPONENT(MyButton)
 public:
  bool state = false;
  int lastPressed = -1;
  int LastReleased = -1;

  void onPointerDown();
  void onPointerUp();

  bool GetButton() const { return state; }
  bool GetButtonDown() const;
  bool GetButtonUp() const;
  bool GetButton_() const { return GetButton(); }
  bool GetButtonDown_() const { return GetButtonDown(); }
  bool GetButtonUp_() const { return GetButtonUp(); }

 private:
  int frame() const;
};

}  // namespace mc

#pragma once

#include <string>

#include "platform/core/component.h"

namespace mc {

class TouchInput;

// An on-screen button that holds the touch kit's button `buttonName` while a pointer is down on
// it. A press and release before the next sample still counts as held for one frame.
class TouchButton : public Component {
  MC_COMPONENT(TouchButton)
 public:
  std::string buttonName;

  void onEnable();
  void onDisable();
  void onPointerDown();
  void onPointerUp();

  bool pointerHeld() const { return held_; }

 private:
  friend class TouchInput;
  // Held as of this sample; ends a tap's latch.
  bool sample();

  bool held_ = false;
  bool tapped_ = false;
};

}  // namespace mc

/*
 * Stamps presses and releases with the frame number, and answers queries by comparing those stamps
 * with the current frame.
 */
#include "player/my_button.h"

#include "platform/core/reflect.h"
#include "platform/core/time.h"

namespace mc {

MC_REFLECT(MyButton) {
  t.field("state", &MyButton::state)
      .field("lastPressed", &MyButton::lastPressed)
      .field("LastReleased", &MyButton::LastReleased);
}

int MyButton::frame() const {
  return static_cast<int>(time().frameCount);
}

void MyButton::onPointerDown() {
  state = true;
  lastPressed = frame();
}

void MyButton::onPointerUp() {
  state = false;
  LastReleased = frame();
}

bool MyButton::GetButtonDown() const {
  // A press in frame 10 reads true throughout frame 11; the -1 check keeps frame 0 from matching.
  return lastPressed != -1 && frame() == lastPressed + 1;
}

bool MyButton::GetButtonUp() const {
  return LastReleased != -1 && frame() == LastReleased + 1;
}

}  // namespace mc

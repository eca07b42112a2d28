#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/method_binding.h"

namespace mc {

// A selectable button; a click runs its bindings in order when it is interactable.
class Button : public Component {
  MC_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<MethodBinding> onClick;

  void onPointerClick();
  bool pressed() const { return pressed_; }
  void onPointerDown() { pressed_ = interactable; }
  void onPointerUp() { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

// Lets scene bindings show or hide the object it sits on (a button that hides itself).
class ObjectSwitch : public Component {
  MC_COMPONENT(ObjectSwitch)
 public:
  void SetActive(bool active);
};

}  // namespace mc

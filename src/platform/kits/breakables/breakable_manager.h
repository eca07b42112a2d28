#pragma once

#include "platform/core/component.h"

namespace mc {

// Puts every breakable object of the world back to whole, active or not.
class BreakableManager : public Component {
  MC_COMPONENT(BreakableManager)
 public:
  void ResetAll();
};

}  // namespace mc

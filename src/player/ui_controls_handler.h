#pragma once

#include "platform/core/component.h"

namespace mc {

// The robot's context-sensitive on-screen controls. Only its place on the robot exists so far:
// the robot's death disables it.
class UIControlsHandler : public Component {
  MC_COMPONENT(UIControlsHandler)
};

}  // namespace mc

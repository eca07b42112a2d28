#pragma once

#include "platform/core/component.h"

namespace mc::zone {

// Removes its object once the fixed-step clock passes `lifespan` seconds after it appeared.
class killObject : public Component {
  MC_COMPONENT(killObject)
 public:
  float lifespan = 1;

  void awake();
  void update();

 private:
  double startTime_ = 0;
};

}  // namespace mc::zone

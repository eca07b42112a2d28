#pragma once

#include "platform/core/component.h"

namespace mc {

// Removes its object `seconds` of scaled time after it was created: the life of an effect copy.
class DestroyAfter : public Component {
  MC_COMPONENT(DestroyAfter)
 public:
  float seconds = 1;

  void start();
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

// Sits on a full-screen ad's close button; its Close is what the button is bound to.
class AdView : public Component {
  MC_COMPONENT(AdView)
 public:
  int adId = 0;

  void close();
};

}  // namespace mc

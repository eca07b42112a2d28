#pragma once

#include "platform/core/component.h"

namespace mc {

class Collider;

// On the robot's foot, beside the kick trigger: the first car the open trigger touches is
// shoved along the robot's facing, lifted, spun and hurt, and the trigger closes on that hit or
// once the kick is past its active window.
class KickImact : public Component {
  MC_COMPONENT(KickImact)
 public:
  void onTriggerEnter(Collider& c);
  void update();

 private:
  void closeTrigger();
};

}  // namespace mc

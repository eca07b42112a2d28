#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class RobotAI;

// On the enemy robot's car-form model: the end of its transformation animation calls
// TransformationComplete, which is handed to the robot.
class TransformableAI : public Component {
  MC_COMPONENT(TransformableAI)
 public:
  Ref<RobotAI> RoboParent;

  void TransformationComplete();
};

}  // namespace mc

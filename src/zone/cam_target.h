#pragma once

#include "zone/cam_goal.h"

namespace mc::zone {

// A CamGoal that follows the zone player controller, found when it starts.
class CamTarget : public CamGoal {
  MC_COMPONENT(CamTarget)
 public:
  void start();
  void lateUpdate();
};

}  // namespace mc::zone

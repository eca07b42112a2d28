#pragma once

#include "platform/core/component.h"
#include "platform/core/data_asset.h"
#include "platform/kits/zone/cam_angle.h"

namespace mc::zone {

// A zone's environment data: six flags for the player controller and the camera angle the zone
// orbit camera takes while the player is in the zone.
class envVars : public Component {
  MC_COMPONENT(envVars)
 public:
  bool isPlatform = false;
  bool isLadder = false;
  bool isJumpTarget = false;
  bool isUnderWater = false;
  bool notWalkable = false;
  bool notClickable = false;
  DataAsset<CamAngleObject> camObject;
};

}  // namespace mc::zone

#pragma once

#include "platform/core/component.h"
#include "platform/core/data_asset.h"
#include "platform/kits/zone/cam_angle.h"

namespace mc::zone {

// A zone-local holder of a camera angle: copies the asset's record when it starts.
class CamZone : public Component {
  MC_COMPONENT(CamZone)
 public:
  DataAsset<CamAngleObject> camAngleObject;
  CamAngle camAngle;

  void start();
};

}  // namespace mc::zone

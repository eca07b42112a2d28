/*
 * Registers the fields of a camera angle, and of the asset that wraps it, under the names the
 * stored data uses. Those strings must keep matching existing assets even if a member is renamed.
 */
#include "platform/kits/zone/cam_angle.h"

namespace mc {

MC_REFLECT_RECORD(CamAngle) {
  r.field("usePlayerForward", &CamAngle::usePlayerForward)
      .field("dragCamera", &CamAngle::dragCamera)
      .field("useVerticalPlanes", &CamAngle::useVerticalPlanes)
      .field("localOffset", &CamAngle::localOffset)
      .field("aimOffset", &CamAngle::aimOffset)
      .field("fov", &CamAngle::fov)
      .field("xzDistance", &CamAngle::xzDistance)
      .field("positionHeight", &CamAngle::positionHeight)
      .field("cameraTargetHeight", &CamAngle::cameraTargetHeight)
      .field("rotation", &CamAngle::rotation)
      .field("distance", &CamAngle::distance);
}

MC_REFLECT_RECORD(CamAngleObject) {
  r.field("camAngle", &CamAngleObject::camAngle);
}

}  // namespace mc

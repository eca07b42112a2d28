/*
 * Copies the camera angle out of its asset at start; without an asset the loaded `camAngle` stays.
 */
#include "zone/cam_zone.h"

#include "platform/core/reflect.h"

namespace mc::zone {

MC_REFLECT(CamZone) {
  t.field("camAngleObject", &CamZone::camAngleObject).field("camAngle", &CamZone::camAngle);
}

void CamZone::start() {
  if (camAngleObject) camAngle = camAngleObject->camAngle;
}

}  // namespace mc::zone

#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/data_asset.h"
#include "platform/core/ref.h"
#include "platform/kits/zone/cam_angle.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

class LoadContext;

// The zone kit's orbit camera (on the main camera or a child of it). In late update it orbits
// the target (the zone player controller's object unless set) at `yaw`/`pitch` and `distance`
// around a point `targetHeight` above it: a primary-pointer drag turns it (when the camera angle
// allows dragging), the wheel zooms within `minDistance`..`maxDistance`, and a sphere cast from
// the orbit centre over `wallMask` keeps it in front of walls. It closes on the orbit position
// at `followSpeed` per second. With `useCamAngles` set the zone world writes a camera angle
// into `camAngleObject` and calls Init, which re-applies it at once.
class ZoneOrbitCamera : public Component {
  MC_COMPONENT(ZoneOrbitCamera)
 public:
  Ref<Object> target;
  float distance = 6;
  float minDistance = 2;
  float maxDistance = 14;
  float zoomSpeed = 1;      // metres per wheel step
  float dragSpeed = 0.25f;  // degrees per pixel of drag
  float yaw = 0;            // degrees
  float pitch = 20;
  float minPitch = -10;
  float maxPitch = 75;
  float targetHeight = 1.5f;
  float followSpeed = 10;
  float wallRadius = 0.3f;
  LayerMask wallMask = kAllLayers;
  bool useCamAngles = true;                  // the camera-angle flag
  DataAsset<CamAngleObject> camAngleObject;  // the camera-angle slot
  int inits = 0;                             // times Init ran

  // The start-up routine: takes the slot's angle (its distance, the place behind the target,
  // its rotation unless usePlayerForward) and starts the orbit from the resulting pitch and yaw.
  void Init();

  void start();
  void lateUpdate();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  Vector3 pivot() const;
  Vector3 orbitPosition() const;
  Quaternion orbitRotation() const { return Quaternion::euler(pitch, yaw, 0); }
};

}  // namespace mc

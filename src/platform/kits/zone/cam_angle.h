#pragma once

#include "platform/core/record.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// A fixed camera angle of the zone orbit camera, edited as a data asset
// (assets/camangles/NAME.json). The camera's start-up routine places itself `xzDistance` behind
// the player and `positionHeight` above it and takes `rotation` (unless `usePlayerForward`) and
// `distance`; the other options shape its per-frame follow.
struct CamAngle {
  MC_RECORD(CamAngle);
  bool usePlayerForward = false;
  bool dragCamera = true;
  bool useVerticalPlanes = false;
  Vector3 localOffset;
  Vector3 aimOffset;
  float fov = 60;
  float xzDistance = 6;
  float positionHeight = 3;
  float cameraTargetHeight = 1.5f;
  Quaternion rotation = Quaternion::identity();
  float distance = 6;
};

// The data asset wrapping one camera angle: {"camAngle": {...}}.
struct CamAngleObject {
  MC_RECORD(CamAngleObject);
  static constexpr const char* kAssetFolder = "camangles";
  CamAngle camAngle;
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_types.h"

namespace mc {

// Keeps the orbit camera on its object in front of walls: after the orbit has placed the camera,
// a sphere of `radius` is cast from the orbit centre out to the camera over the colliders of
// `mask`, and the camera moves to where the sphere first touches one. The orbit's own angles,
// distances and `position` are left as they are, so turning away from the wall brings the camera
// back out at once.
class CameraWallPull : public Component {
  MC_COMPONENT(CameraWallPull)
 public:
  float radius = 0.5f;
  LayerMask mask = kAllLayers;

  void lateUpdate();
};

}  // namespace mc

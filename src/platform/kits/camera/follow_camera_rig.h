#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

// Places its object (a camera) behind and above a target: `distance` back along the target's
// heading and `height` up, looking at the point `lookHeight` over it. The followed point and the
// heading glide after the target (damping rates per second of scaled time; 0 follows at once),
// so a new target is reached smoothly from wherever the camera was. A sphere of `radius` cast
// from the look point out to the camera over `mask` pulls the camera in front of what it meets.
// Placed in late update, after the target moved.
class FollowCameraRig : public Component {
  MC_COMPONENT(FollowCameraRig)
 public:
  Ref<Object> target;
  float distance = 16;
  float height = 7;
  float lookHeight = 2;
  float positionDamping = 12;
  float headingDamping = 3;
  float radius = 0.5f;
  LayerMask mask = kAllLayers;

  void onEnable();
  void lateUpdate();

  void SetTarget(Object* newTarget);
  Vector3 followPoint() const { return point_; }
  float followHeading() const { return heading_; }

 private:
  void catchUp();  // starts the glide at the camera's own place

  Vector3 point_;
  float heading_ = 0;  // degrees
  bool placed_ = false;
};

}  // namespace mc

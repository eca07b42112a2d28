#pragma once

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"

namespace mc {

class World;

// A perspective camera covering the whole screen, looking along its object's forward axis.
// Screen points are pixels from the lower-left corner with z the distance along the view axis.
class Camera : public Component {
  MC_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The active, enabled camera whose object is tagged "MainCamera" (the earliest created when
  // several are); null when there is none.
  static Camera* main(World& world);

  void onEnable();
  void onDisable();

  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // A point behind the camera gets a negative z (and mirrored x, y).
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  // From the near plane through the screen point (z ignored).
  Ray screenPointToRay(Vector3 screen) const;

 private:
  friend class RenderSystem;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc

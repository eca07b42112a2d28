#include "player/camera_wall_pull.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "player/camera_rotate.h"

namespace mc {

MC_REFLECT(CameraWallPull) {
  // After the orbit, which places the camera in the same late update.
  t.executionOrder(1).field("radius", &CameraWallPull::radius).field("mask", &CameraWallPull::mask);
}

void CameraWallPull::lateUpdate() {
  const CameraRotate* orbit = object().getComponent<CameraRotate>();
  if (!orbit || !orbit->isActiveAndEnabled() || !orbit->targetObject) return;
  // The orbit places the camera at centre - rotation * forward * distance, the centre being the
  // target less its offset.
  const Vector3 centre = orbit->targetObject->transform().position() - orbit->targetOffset;
  const Vector3 out = transform().position() - centre;
  const float distance = out.magnitude();
  if (distance <= 1e-4f) return;
  const Vector3 direction = out / distance;
  const auto hit =
      world().system<PhysicsWorld>().sphereCast(centre, radius, direction, distance, mask);
  if (hit) transform().setPosition(centre + direction * hit->distance);
}

}  // namespace mc

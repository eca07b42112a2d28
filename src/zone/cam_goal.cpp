/*
 * Moves an object part of the way to its target each frame, then turns it along the camera's level
 * view direction.
 */
#include "zone/cam_goal.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace mc::zone {

MC_REFLECT(CamGoal) {
  t.field("target", &CamGoal::target);
}

void CamGoal::lateUpdate() {
  follow();
}

void CamGoal::follow() {
  const Object* goal = target.get();
  if (!goal) return;
  const Vector3 own = transform().position();
  // At 0.02 s a frame the share is 5 * 0.02 = 0.1, so a gap of 10 shrinks to 9.
  lerpPos_ = camSpeed_ * time().unscaledDeltaTime * (goal->transform().position() - own);
  transform().setPosition(own + lerpPos_);
  const Camera* cam = Camera::main(world());
  if (!cam) return;
  const Vector3 p = transform().position();
  const Vector3 f = cam->transform().forward();
  // Keeping p.y drops the camera's tilt, and normalizing cancels the factor 5.
  const Vector3 dir = (Vector3(p.x + 5 * f.x, p.y, p.z + 5 * f.z) - p).normalized();
  // Straight up or down there is no horizontal view direction: the goal keeps its rotation.
  if (dir != Vector3::zero()) transform().setForward(dir);
}

}  // namespace mc::zone

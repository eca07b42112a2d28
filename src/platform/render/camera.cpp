/*
 * Converts points between world and screen using the object's transform, the lens fields and the
 * screen size, which is read from the render system on each call. The way to the screen goes
 * through the view and projection matrices, but the way back is computed directly from the field
 * of view, so a change to one needs the same change in the other.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace mc {

MC_REFLECT(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::main(World& world) {
  RenderSystem* render = world.findSystem<RenderSystem>();
  return render ? render->mainCamera() : nullptr;
}

void Camera::onEnable() {
  RenderSystem::of(world()).add(*this);
}

void Camera::onDisable() {
  RenderSystem::of(world()).remove(*this);
}

float Camera::aspect() const {
  return RenderSystem::of(world()).screen().aspect();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the object's own scale from distorting view distances.
  return Matrix4x4::inverseTrs(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  const Screen& screen = RenderSystem::of(this->world()).screen();
  const Vector3 view = worldToCameraMatrix().multiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix().multiplyPoint(view);
  // Maps -1..1 to pixels, so an x of 0 on a screen 1920 wide lands at 960. The z comes from view
  // space, as screenToWorldPoint expects a distance.
  return {(ndc.x + 1) * 0.5f * static_cast<float>(screen.width),
          (ndc.y + 1) * 0.5f * static_cast<float>(screen.height), view.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  const Screen& size = RenderSystem::of(world()).screen();
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float ndcX = 2 * screen.x / static_cast<float>(size.width) - 1;
  const float ndcY = 2 * screen.y / static_cast<float>(size.height) - 1;
  // At distance z the view reaches tanHalf * z above its axis: about 5.77 for 60 degrees and z 10.
  const Vector3 view(ndcX * tanHalf * size.aspect() * screen.z, ndcY * tanHalf * screen.z,
                     screen.z);
  return transform().position() + transform().rotation() * view;
}

Ray Camera::screenPointToRay(Vector3 screen) const {
  const Vector3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Any second depth gives the same direction; one unit further keeps farClipPlane out of it.
  const Vector3 farPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

}  // namespace mc

#include "platform/kits/camera/follow_camera_rig.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"

namespace mc {

MC_REFLECT(FollowCameraRig) {
  // After the camera components that place the camera earlier in the same late update.
  t.executionOrder(2)
      .field("target", &FollowCameraRig::target)
      .field("distance", &FollowCameraRig::distance)
      .field("height", &FollowCameraRig::height)
      .field("lookHeight", &FollowCameraRig::lookHeight)
      .field("positionDamping", &FollowCameraRig::positionDamping)
      .field("headingDamping", &FollowCameraRig::headingDamping)
      .field("radius", &FollowCameraRig::radius)
      .field("mask", &FollowCameraRig::mask);
}

namespace {

float headingOf(Vector3 forward) {
  return std::atan2(forward.x, forward.z) * kRad2Deg;
}

// The share of the way to go covered in `dt` at `rate` per second; a rate of 0 or less: all.
float glide(float rate, float dt) {
  return rate > 0 ? 1.0f - std::exp(-rate * dt) : 1.0f;
}

}  // namespace

void FollowCameraRig::onEnable() {
  placed_ = false;
}

void FollowCameraRig::SetTarget(Object* newTarget) {
  target = newTarget;
}

void FollowCameraRig::catchUp() {
  // The point the camera now looks at from `distance` away, so the first frame keeps its view.
  const Vector3 forward = transform().forward();
  heading_ = headingOf(forward);
  Vector3 flat{forward.x, 0, forward.z};
  if (flat.sqrMagnitude() < 1e-6f) flat = Vector3::forward();
  point_ = transform().position() + flat.normalized() * distance - Vector3::up() * height;
  placed_ = true;
}

void FollowCameraRig::lateUpdate() {
  if (!target) return;
  if (!placed_) catchUp();
  const float dt = time().deltaTime;
  const Transform& t = target->transform();
  point_ = lerp(point_, t.position(), glide(positionDamping, dt));
  const Vector3 forward = t.forward();
  if (forward.x * forward.x + forward.z * forward.z > 1e-6f)
    heading_ = lerpAngle(heading_, headingOf(forward), glide(headingDamping, dt));
  const Vector3 back = Quaternion::euler(0, heading_, 0) * Vector3::back();
  const Vector3 look = point_ + Vector3::up() * lookHeight;
  Vector3 camera = point_ + back * distance + Vector3::up() * height;
  const Vector3 out = camera - look;
  const float reach = out.magnitude();
  if (reach > 1e-4f) {
    const Vector3 direction = out / reach;
    if (auto hit = world().system<PhysicsWorld>().sphereCast(look, radius, direction, reach, mask))
      camera = look + direction * hit->distance;
  }
  transform().setPosition(camera);
  transform().lookAt(look);
}

}  // namespace mc

/*
 * Orbits a camera around a target, with yaw, pitch and distance as the state that input and camera
 * angles both write. Init loads that state from the camera angle and places the camera at once. On
 * each late update the pointer and wheel change the state, the wanted position is worked out from
 * it and shortened at walls, and the camera then eases towards the result. Without a target
 * neither routine moves the camera.
 */
#include "platform/kits/zone/zone_orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace mc {

MC_REFLECT(ZoneOrbitCamera) {
  t.field("target", &ZoneOrbitCamera::target)
      .field("distance", &ZoneOrbitCamera::distance)
      .field("minDistance", &ZoneOrbitCamera::minDistance)
      .field("maxDistance", &ZoneOrbitCamera::maxDistance)
      .field("zoomSpeed", &ZoneOrbitCamera::zoomSpeed)
      .field("dragSpeed", &ZoneOrbitCamera::dragSpeed)
      .field("yaw", &ZoneOrbitCamera::yaw)
      .field("pitch", &ZoneOrbitCamera::pitch)
      .field("minPitch", &ZoneOrbitCamera::minPitch)
      .field("maxPitch", &ZoneOrbitCamera::maxPitch)
      .field("targetHeight", &ZoneOrbitCamera::targetHeight)
      .field("followSpeed", &ZoneOrbitCamera::followSpeed)
      .field("wallRadius", &ZoneOrbitCamera::wallRadius)
      .field("wallMask", &ZoneOrbitCamera::wallMask)
      .field("useCamAngles", &ZoneOrbitCamera::useCamAngles)
      .field("camAngleObject", &ZoneOrbitCamera::camAngleObject)
      .field("inits", &ZoneOrbitCamera::inits)
      .method("Init", &ZoneOrbitCamera::Init);
}

namespace {

// Degrees in (-180, 180].
float signedAngle(float degrees) {
  // 350 becomes repeat(530, 360) - 180 = -10. 180 comes out of this line as -180, which the next
  // line turns back into 180.
  const float d = repeat(degrees + 180, 360) - 180;
  return d == -180 ? 180 : d;
}

}  // namespace

void ZoneOrbitCamera::start() {
  if (!target)
    if (auto* player = world().findObjectOfType<ZonePlayerController>()) target = player->object();
}

Vector3 ZoneOrbitCamera::pivot() const {
  const Object* t = target.get();
  return (t ? t->transform().position() : Vector3::zero()) + Vector3(0, targetHeight, 0);
}

Vector3 ZoneOrbitCamera::orbitPosition() const {
  return pivot() - orbitRotation() * Vector3::forward() * distance;
}

void ZoneOrbitCamera::Init() {
  // Counted before the checks, so a call that finds no angle or no target counts too.
  ++inits;
  Object* t = target.get();
  if (!camAngleObject || !t) return;
  const CamAngle& angle = camAngleObject->camAngle;
  distance = angle.distance;
  const Vector3 p = t->transform().position();
  const Vector3 f = t->transform().forward();
  transform().setPosition(
      {p.x - angle.xzDistance * f.x, p.y + angle.positionHeight, p.z - angle.xzDistance * f.z});
  // With usePlayerForward set the camera keeps the rotation it already has, and the orbit starts
  // from that.
  if (!angle.usePlayerForward) transform().setRotation(angle.rotation);
  const Vector3 e = transform().eulerAngles();
  // An upward tilt read as 350 must become -10 here; left at 350, the clamp in lateUpdate would
  // pull it to maxPitch.
  pitch = signedAngle(e.x);
  yaw = signedAngle(e.y);
  // Rebuilt from pitch and yaw alone, so any roll in the asset's rotation is dropped.
  transform().setRotation(orbitRotation());
  if (Camera* cam = getComponent<Camera>()) cam->fieldOfView = angle.fov;
  targetHeight = angle.cameraTargetHeight;
}

void ZoneOrbitCamera::lateUpdate() {
  if (!target) return;
  const Input& in = Input::of(world());
  const bool drag = !camAngleObject || camAngleObject->camAngle.dragCamera;
  if (drag && in.getPrimaryPointer()) {
    yaw += in.getAxis("Mouse X") * dragSpeed;
    pitch -= in.getAxis("Mouse Y") * dragSpeed;
  }
  pitch = clamp(pitch, minPitch, maxPitch);
  distance =
      clamp(distance - in.getAxis("Mouse ScrollWheel") * zoomSpeed, minDistance, maxDistance);
  const Vector3 centre = pivot();
  Vector3 wanted = orbitPosition();
  const Vector3 out = wanted - centre;
  // A wallRadius of 0 turns the wall test off, and a near-zero offset has no direction to cast
  // along.
  if (wallRadius > 0 && out.magnitude() > 1e-3f) {
    const auto& physics = world().system<PhysicsWorld>();
    if (auto hit =
            physics.sphereCast(centre, wallRadius, out.normalized(), out.magnitude(), wallMask)) {
      Object& hitObject = hit->collider->object();
      if (&hitObject != target.get() && !hitObject.transform().isChildOf(target->transform()))
        wanted = centre + out.normalized() * hit->distance;
    }
  }
  // Unscaled time keeps the camera following while the game is slowed or stopped. With followSpeed
  // 10 a frame of 1/60 s covers about a sixth of the gap, and a frame of 0.1 s or longer covers
  // all of it.
  const float k = clamp01(followSpeed * time().unscaledDeltaTime);
  transform().setPosition(lerp(transform().position(), wanted, k));
  transform().setRotation(Quaternion::slerp(transform().rotation(), orbitRotation(), k));
}

void ZoneOrbitCamera::onValidate(LoadContext& ctx, const std::string& path) const {
  // Written as a negated condition so that a NaN limit is reported as well.
  if (!(minDistance > 0 && minDistance <= maxDistance))
    ctx.error(path + ".minDistance", "expected 0 < minDistance <= maxDistance");
  if (minPitch > maxPitch) ctx.error(path + ".minPitch", "expected minPitch <= maxPitch");
}

}  // namespace mc

/*
 * Keeps an orbit as two angles and a distance, and turns them into a camera placement once per
 * frame. Init takes the starting values from the camera's current pose. lateUpdate then lets input
 * or idling change the wanted angles and distance, eases the actual ones toward them, and places
 * the camera last from the results. The easing lives in `rotation` and `currentDistance`, which
 * carry over between frames.
 */
#include "player/camera_rotate.h"

#include <cmath>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"

namespace mc {

MC_REFLECT(CameraRotate) {
  t.field("targetObject", &CameraRotate::targetObject)
      .field("targetOffset", &CameraRotate::targetOffset)
      .field("averageDistance", &CameraRotate::averageDistance)
      .field("maxDistance", &CameraRotate::maxDistance)
      .field("minDistance", &CameraRotate::minDistance)
      .field("xSpeed", &CameraRotate::xSpeed)
      .field("ySpeed", &CameraRotate::ySpeed)
      .field("yMinLimit", &CameraRotate::yMinLimit)
      .field("yMaxLimit", &CameraRotate::yMaxLimit)
      .field("zoomSpeed", &CameraRotate::zoomSpeed)
      .field("panSpeed", &CameraRotate::panSpeed)
      .field("zoomDampening", &CameraRotate::zoomDampening)
      .field("rotateOnOff", &CameraRotate::rotateOnOff)
      .field("xDeg", &CameraRotate::xDeg)
      .field("yDeg", &CameraRotate::yDeg)
      .field("currentDistance", &CameraRotate::currentDistance)
      .field("desiredDistance", &CameraRotate::desiredDistance)
      .field("currentRotation", &CameraRotate::currentRotation)
      .field("desiredRotation", &CameraRotate::desiredRotation)
      .field("rotation", &CameraRotate::rotation)
      .field("position", &CameraRotate::position)
      .field("idleTimer", &CameraRotate::idleTimer)
      .field("idleSmooth", &CameraRotate::idleSmooth)
      .method("Init", &CameraRotate::Init);
}

namespace {

constexpr float kFrameStep = 0.02f;  // the orbit's fixed per-frame time step

}  // namespace

void CameraRotate::onEnable() {
  // Init runs from both hooks; whichever comes second finds the target already set and creates no
  // other.
  Init();
}

void CameraRotate::start() {
  Init();
}

void CameraRotate::Init() {
  Transform& camera = transform();
  if (!targetObject) {
    Object& target = world().createObject("Cam Target");
    // Placing the target averageDistance ahead on the view line means the position computed below,
    // with a zero offset, is where the camera already stands.
    target.transform().setPosition(camera.position() + camera.forward() * averageDistance);
    targetObject = &target;
  }
  currentDistance = desiredDistance = averageDistance;
  position = camera.position();
  rotation = currentRotation = desiredRotation = camera.rotation();
  xDeg = angle(Vector3::right(), camera.right());
  yDeg = angle(Vector3::up(), camera.up());
  position = targetObject->transform().position() -
             (rotation * Vector3::forward() * currentDistance + targetOffset);
}

float CameraRotate::ClampAngle(float angle, float min, float max) {
  // One full turn is taken off before clamping: 370 becomes 10 and passes limits of -80 and 80,
  // where clamping alone would give 80.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return clamp(angle, min, max);
}

void CameraRotate::easeRotation(float factor) {
  Transform& camera = transform();
  desiredRotation = Quaternion::euler(yDeg, xDeg, 0);
  currentRotation = camera.rotation();
  // Each call starts from the camera's present rotation, so the remaining turn shrinks by a share
  // per frame: 5 * 0.02 = 0.1 during a drag, twice that when idle.
  rotation = Quaternion::lerp(currentRotation, desiredRotation, clamp01(factor));
  camera.setRotation(rotation);
}

void CameraRotate::lateUpdate() {
  // A target destroyed after Init leaves the camera where it is.
  if (!targetObject) return;
  const Input& input = Input::of(world());
  if (input.getMouseButton(2) && input.getKey(Key::LeftAlt) && input.getKey(Key::LeftControl)) {
    // Scaling by the distance makes zoom proportional: with zoomSpeed 40, one unit of Mouse Y
    // changes the distance by 10 percent, near or far.
    desiredDistance -=
        input.getAxis("Mouse Y") * kFrameStep * zoomSpeed * 0.125f * std::abs(desiredDistance);
  } else if (input.getPrimaryPointer()) {
    xDeg += input.getAxis("Mouse X") * xSpeed * kFrameStep;
    yDeg -= input.getAxis("Mouse Y") * ySpeed * kFrameStep;
    yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
    easeRotation(zoomDampening * kFrameStep);
    idleTimer = 0;
    idleSmooth = 0;
  } else {
    idleTimer += kFrameStep;
    if (idleTimer > rotateOnOff && rotateOnOff > 0) {
      // The ramp feeds on itself: the first idle frame adds 0.02 * 0.005 = 0.0001, later ones
      // slightly more, up to 1. At 1 and xSpeed 200 the orbit turns 0.2 degrees per frame.
      idleSmooth = clamp01(idleSmooth + (idleSmooth + kFrameStep) * 0.005f);
      xDeg += xSpeed * 0.001f * idleSmooth;
    }
    yDeg = ClampAngle(yDeg, yMinLimit, yMaxLimit);
    easeRotation(zoomDampening * kFrameStep * 2);
  }

  desiredDistance -=
      input.getAxis("Mouse ScrollWheel") * kFrameStep * zoomSpeed * std::abs(desiredDistance);
  desiredDistance = clamp(desiredDistance, minDistance, maxDistance);
  // Closes a tenth of the gap per frame at zoomDampening 5: from 5 toward 10 the first frame gives
  // 5.5.
  currentDistance += (desiredDistance - currentDistance) * clamp01(zoomDampening * kFrameStep);

  // Must follow easeRotation, so that the camera sits on the line it now looks along.
  position = targetObject->transform().position() -
             (rotation * Vector3::forward() * currentDistance + targetOffset);
  transform().setPosition(position);
}

}  // namespace mc

#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// Orbits its camera around a target: a primary-pointer drag turns it within the pitch limits,
// the scroll wheel and a middle-button drag with Left Alt and Left Control zoom with smoothing,
// and after `rotateOnOff` idle seconds it starts to circle on its own, easing in. Every rate is
// a fixed step of 0.02 per frame. Placed in late update, after the target moved.
class CameraRotate : public Component {
  MC_COMPONENT(CameraRotate)
 public:
  Ref<Object> targetObject;
  Vector3 targetOffset;
  float averageDistance = 5;
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 200;
  float ySpeed = 200;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float panSpeed = 0.3f;  // kept for the scene data; there is no panning
  float zoomDampening = 5;
  float rotateOnOff = 1;  // idle seconds before the automatic orbit; 0 or less: never
  float xDeg = 0;
  float yDeg = 0;
  float currentDistance = 0;
  float desiredDistance = 0;
  Quaternion currentRotation;
  Quaternion desiredRotation;
  Quaternion rotation;
  Vector3 position;
  float idleTimer = 0;
  float idleSmooth = 0;

  void onEnable();
  void start();
  void lateUpdate();

  // Reads the orbit from the camera's placement; creates "Cam Target" when there is no target.
  void Init();
  static float ClampAngle(float angle, float min, float max);

 private:
  // Builds the wanted rotation from the angles and turns the camera part of the way to it.
  void easeRotation(float factor);
};

}  // namespace mc

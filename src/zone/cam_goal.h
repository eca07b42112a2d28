#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc::zone {

// Closes the gap to `target` exponentially at `camSpeed` per second of real time (also while
// paused) and looks along the main camera's horizontal view direction.
class CamGoal : public Component {
  MC_COMPONENT(CamGoal)
 public:
  Ref<Object> target;

  float camSpeed() const { return camSpeed_; }
  Vector3 lerpPos() const { return lerpPos_; }

  void lateUpdate();

 protected:
  // The step CamTarget shares.
  void follow();

 private:
  float camSpeed_ = 5;
  Vector3 lerpPos_;
};

}  // namespace mc::zone

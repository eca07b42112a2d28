#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {

class Animator;
class LoadContext;

// The morph model's look while it plays: its `Body` is stretched from the robot's shape to the
// vehicle's over the "RobotToVehicle" state of layer 0 of the Animator on its object, and back
// over "VehicleToRobot", by the state's normalized time. Only looks; the transformation reads the
// animator itself.
class MorphPose : public Component {
  MC_COMPONENT(MorphPose)
 public:
  Ref<Object> Body;
  Vector3 RobotScale{1, 1, 1};
  Vector3 VehicleScale{1, 1, 1};

  void start();
  void lateUpdate();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  Animator* anim_ = nullptr;
};

}  // namespace mc

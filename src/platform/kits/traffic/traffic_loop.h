#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/kits/traffic/lane_path.h"
#include "platform/math/vector3.h"

namespace mc {

class LoadContext;

// A closed loop of waypoints along roads, driven by traffic cars in the order of its points
// (the last leads back to the first). Cars keep to a lane `laneOffset` metres to the right of
// the line through the points; a road driven both ways has a loop for each way.
class TrafficLoop : public Component {
  MC_COMPONENT(TrafficLoop)
 public:
  std::vector<Vector3> points;  // in the loop object's space
  float laneOffset = 2.5f;

  // The lane in world space, made from the points when first asked for (loops do not move),
  // with the places where the lanes of the scene's other loops cross it.
  const LanePath& lane();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  const LanePath& geometry();

  LanePath lane_;
  bool built_ = false;
  bool crossed_ = false;
};

}  // namespace mc

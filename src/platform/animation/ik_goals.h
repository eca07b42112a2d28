#pragma once

#include <array>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct IkTarget {
  Vector3 position;
  Quaternion rotation;
  float positionWeight = 0;
  float rotationWeight = 0;
};

// The inverse-kinematics requests of one layer for the current frame, kept for a renderer.
// Weights start at 0 in every IK pass, so a goal applies only in frames that set it.
struct IkGoals {
  std::array<IkTarget, 4> goals;
  Vector3 lookAtPosition;
  float lookAtWeight = 0;
  float lookAtBodyWeight = 0;
  float lookAtHeadWeight = 1;
  float lookAtEyesWeight = 0;
  float lookAtClampWeight = 0.5f;

  IkTarget& operator[](IkGoal g) { return goals[static_cast<size_t>(g)]; }
  const IkTarget& operator[](IkGoal g) const { return goals[static_cast<size_t>(g)]; }
  void clearWeights() {
    for (IkTarget& t : goals) t.positionWeight = t.rotationWeight = 0;
    lookAtWeight = 0;
  }
};

}  // namespace mc

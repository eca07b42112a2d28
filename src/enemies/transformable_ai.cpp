/*
 * Passes the end of the transformation on to the robot; with no RoboParent set, the call does
 * nothing.
 */
#include "enemies/transformable_ai.h"

#include "enemies/robot_ai.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(TransformableAI) {
  t.field("RoboParent", &TransformableAI::RoboParent)
      .method("TransformationComplete", &TransformableAI::TransformationComplete);
}

void TransformableAI::TransformationComplete() {
  if (RoboParent) RoboParent->TransformationComplete();
}

}  // namespace mc

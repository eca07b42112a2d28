#pragma once

#include "platform/core/record.h"
#include "platform/core/ref.h"

namespace mc {

class Camera;
class Object;

// One vehicle form of the player robot: its on-screen controls, a camera of its own (kept for the
// scene, unused by the transformation), the form's object (driven by the vehicle kit) and the
// point the follow camera rig targets while it is driven.
struct Transformed {
  MC_RECORD(Transformed);
  Ref<Object> Controls;
  Ref<Camera> Cam;
  Ref<Object> TransformedObj;
  Ref<Object> Pivot;
};

}  // namespace mc

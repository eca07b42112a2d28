#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc::zone {

// Keeps its object turned exactly as the main camera is, so it shows the camera its face.
class Billboard2 : public Component {
  MC_COMPONENT(Billboard2)
 public:
  bool flipFacing = false;

  void start();
  void lateUpdate();

 private:
  Ref<Object> camera_;
};

}  // namespace mc::zone

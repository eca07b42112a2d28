#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;

// Keeps the crosshair marker `OriginTransform` inside fixed bounds of the control canvas,
// following this object's local position.
class CrosshairMovment : public Component {
  MC_COMPONENT(CrosshairMovment)
 public:
  float RotationSpeed = 5;
  Ref<Object> OriginTransform;
  float movementy = 0;
  float movementx = 0;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

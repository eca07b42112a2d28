#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mc {

// Text drawn in the scene at its object's pose (floating damage numbers and the like).
class TextMesh : public Component {
  MC_COMPONENT(TextMesh)
 public:
  std::string text;
  Color color = Color::white();
  float characterSize = 1;

  void onEnable();
  void onDisable();

 private:
  friend class RenderSystem;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc

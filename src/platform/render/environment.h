#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mc {

class LoadContext;
struct RenderSettings;

// The scene's sky, ambient light and distance fog. While one is active and enabled the renderer
// draws with its values (the earliest enabled one when there are several); a scene without one
// keeps the render system's settings. The Shadows option stays the player's.
class Environment : public Component {
  MC_COMPONENT(Environment)
 public:
  Color skyColor{0.56f, 0.72f, 0.88f, 1};
  Color ambientColor{0.42f, 0.45f, 0.5f, 1};
  Color fogColor{0.7f, 0.78f, 0.86f, 1};
  float fogStart = 60;  // metres from the camera
  float fogEnd = 260;

  // Writes its looks into `settings`, leaving the shadows switch as it is.
  void applyTo(RenderSettings& settings) const;

  void onEnable();
  void onDisable();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  friend class RenderSystem;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc

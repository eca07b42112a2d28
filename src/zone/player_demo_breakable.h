#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"

namespace mc {
class LoadContext;
class Object;
}  // namespace mc

namespace mc::zone {

// The shooting stand's shooter (normally on the camera): "Fire1" copies `projectile` a unit in
// front of it and pushes the copy along its facing for one physics step; R makes every
// breakable object whole through the manager on `managerObject`; a crosshair marks the centre
// of the screen.
class PlayerDemoBreakable : public Component {
  MC_COMPONENT(PlayerDemoBreakable)
 public:
  std::string crosshair;      // picture under assets/textures, drawn 50 x 50 pixels
  TemplateRef projectile;     // must carry a rigid body
  Ref<Object> managerObject;  // carries the breakable-objects manager; may be unset

  // The push given to each copy: a continuous force over one physics step, so the copy's
  // speed is 20000 x the step / its mass.
  static constexpr float kPush = 20000;

  void update();
  void onGui();

  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc::zone

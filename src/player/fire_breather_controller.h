#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;
class WeaponLauncher;

// Asks the dragon's fire launcher to shoot every frame while its object is active (the fire
// effect, shown only inside the breath window); the launcher's rate decides what leaves.
class FireBreatherController : public Component {
  MC_COMPONENT(FireBreatherController)
 public:
  Ref<WeaponLauncher> gun;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

/*
 * Passes each update on to the linked launcher as a request to shoot, and reports a missing link
 * when the scene is validated.
 */
#include "player/fire_breather_controller.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/kits/weapons/weapon_launcher.h"

namespace mc {

MC_REFLECT(FireBreatherController) {
  t.field("gun", &FireBreatherController::gun);
}

void FireBreatherController::update() {
  // An empty reference just skips the frame.
  if (WeaponLauncher* launcher = gun.get()) launcher->shoot();
}

void FireBreatherController::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!gun) ctx.error(path + ".gun", "expected the fire launcher (a WeaponLauncher)");
}

}  // namespace mc

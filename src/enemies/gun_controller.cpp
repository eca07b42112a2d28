/*
 * Times a gun's shots and its muzzle effects with one clock, fireTime. Each update advances it,
 * fires if the pointer is held and the delay has passed, and then switches the effects off once
 * their share of the delay is over.
 */
#include "enemies/gun_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/light.h"

namespace mc {

MC_REFLECT(GunController) {
  t.field("audio", &GunController::audio)
      .field("shoot", &GunController::shoot)
      .field("FireParticle", &GunController::FireParticle)
      .field("fireLight", &GunController::fireLight)
      .field("delay", &GunController::delay)
      .field("fireTime", &GunController::fireTime)
      .field("effectsDisplayTime", &GunController::effectsDisplayTime);
}

void GunController::update() {
  fireTime += time().deltaTime;
  if (Input::of(world()).getPrimaryPointer()) Shoot();
  // With delay 0.5 and effectsDisplayTime 0.2 the effects go off 0.1 seconds after a shot. This
  // runs after Shoot has reset the clock, so a new shot's effects are not cut off by the old time.
  if (fireTime >= delay * effectsDisplayTime) Enabled();
}

void GunController::Shoot() {
  // The comparison is strict: a fireTime equal to delay does not fire yet.
  if (!(delay < fireTime)) return;
  fireTime = 0;
  // Checked at load; a gun built in code without its parts still keeps its rate.
  if (audio) audio->playOneShot(shoot);
  if (FireParticle) FireParticle->setActive(true);
  if (fireLight) fireLight->setEnabled(true);
}

void GunController::Enabled() {
  if (FireParticle) FireParticle->setActive(false);
  if (fireLight) fireLight->setEnabled(false);
}

void GunController::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!audio) ctx.error(path + ".audio", "expected an object with an AudioSource component");
  if (!FireParticle) ctx.error(path + ".FireParticle", "expected the muzzle effect object");
  if (!fireLight) ctx.error(path + ".fireLight", "expected an object with a Light component");
  if (delay < 0) ctx.error(path + ".delay", "expected a delay of 0 or more");
  if (effectsDisplayTime < 0)
    ctx.error(path + ".effectsDisplayTime", "expected a share of the delay of 0 or more");
}

}  // namespace mc

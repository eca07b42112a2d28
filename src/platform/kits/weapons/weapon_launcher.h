#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"

namespace mc {

class LoadContext;
class Object;

// Fires copies of a projectile template from its muzzle at its own rate. Callers ask it to
// `shoot` whenever they want to fire (every frame while a button is held, say); it fires only
// when the interval since its last shot has passed, it has ammunition, it is active and
// enabled, and time runs (time scale above 0). Fire held through a due time keeps the cadence;
// a fresh press waits the whole interval since the last shot. A stream weapon (flames) is a
// launcher with a short interval, several shots per fire, a wide spread and short-lived
// sphere-sweep projectiles.
class WeaponLauncher : public Component {
  MC_COMPONENT(WeaponLauncher)
 public:
  TemplateRef projectile;      // required: a template carrying a Projectile
  Ref<Object> muzzle;          // optional: where shots leave, along its forward axis (else here)
  float fireInterval = 0.25f;  // seconds between shots, in scaled time
  int shotsPerFire = 1;        // projectiles per shot (pellets)
  float spread = 0;            // degrees: each projectile leaves within this cone half-angle
  bool unlimitedAmmunition = true;
  int ammunition = 0;                 // shots left when ammunition is limited; one shot uses one
  TemplateRef muzzleEffect;           // optional: created at the muzzle on each shot
  float muzzleEffectLifeTime = 0.1f;  // seconds before that effect is removed; 0 keeps it

  // Fires one shot now if it may; true when it fired.
  bool shoot();
  bool canShoot() const;
  void addAmmunition(int amount);
  int shotsFired() const { return shotsFired_; }

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void launchOne(Vector3 position, Quaternion rotation, Object* owner);
  Quaternion spreadOf(Quaternion aim);

  double nextShotTime_ = 0;
  int shotsFired_ = 0;
};

}  // namespace mc

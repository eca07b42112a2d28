#include "platform/kits/weapons/weapon_launcher.h"

#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/weapons/hit_points.h"
#include "platform/kits/weapons/projectile.h"
#include "platform/physics/rigid_body.h"

namespace mc {

namespace {
// Scaled time is summed from float frame times: a shot due at 0.1 s must not wait a frame
// because 6 frames of 1/60 s add up to 0.0999999.
constexpr double kTimeSlack = 1e-5;

// The body a weapon belongs to: the nearest object up the tree that can move or be hurt,
// else the tree's root. Its projectiles pass through that body's colliders.
Object* bodyOf(Object& weapon) {
  for (Object* o = &weapon; o; o = o->parent())
    if (o->getComponent<RigidBody>() || o->getComponent<HitPoints>()) return o;
  return &weapon.transform().root().object();
}
}  // namespace

MC_REFLECT(WeaponLauncher) {
  t.field("projectile", &WeaponLauncher::projectile)
      .field("muzzle", &WeaponLauncher::muzzle)
      .field("fireInterval", &WeaponLauncher::fireInterval)
      .field("shotsPerFire", &WeaponLauncher::shotsPerFire)
      .field("spread", &WeaponLauncher::spread)
      .field("unlimitedAmmunition", &WeaponLauncher::unlimitedAmmunition)
      .field("ammunition", &WeaponLauncher::ammunition)
      .field("muzzleEffect", &WeaponLauncher::muzzleEffect)
      .field("muzzleEffectLifeTime", &WeaponLauncher::muzzleEffectLifeTime)
      .method("shoot", &WeaponLauncher::shoot)
      .method("addAmmunition", &WeaponLauncher::addAmmunition);
}

bool WeaponLauncher::canShoot() const {
  // Nothing leaves while the game stands still (time scale 0).
  return isActiveAndEnabled() && projectile && time().timeScale > 0 &&
         time().time + kTimeSlack >= nextShotTime_ && (unlimitedAmmunition || ammunition > 0);
}

bool WeaponLauncher::shoot() {
  if (!canShoot()) return false;
  const double now = time().time;
  // Fire held through the due time keeps its cadence: the shot fell due within this frame. A
  // fresh press (or the first shot) counts the interval from now, so it never leaves on the
  // cadence of an earlier burst.
  const double late = now - nextShotTime_;
  const bool heldThrough = late <= time().deltaTime + kTimeSlack;
  const double base = heldThrough ? nextShotTime_ : now;
  nextShotTime_ = base + fireInterval;
  if (!unlimitedAmmunition) --ammunition;
  ++shotsFired_;

  const Transform& from = muzzle ? muzzle->transform() : transform();
  const Vector3 position = from.position();
  const Quaternion aim = from.rotation();
  Object* owner = bodyOf(object());
  for (int i = 0; i < shotsPerFire; ++i) launchOne(position, spreadOf(aim), owner);
  if (muzzleEffect) {
    Object* effect = world().instantiate(muzzleEffect, position, aim);
    if (effect && muzzleEffectLifeTime > 0) world().destroy(*effect, muzzleEffectLifeTime);
  }
  return true;
}

void WeaponLauncher::addAmmunition(int amount) {
  if (amount > 0) ammunition += amount;
}

void WeaponLauncher::launchOne(Vector3 position, Quaternion rotation, Object* owner) {
  Object* shot = world().instantiate(projectile, position, rotation);
  if (!shot) return;
  if (auto* p = shot->getComponent<Projectile>()) p->setOwner(owner);
}

Quaternion WeaponLauncher::spreadOf(Quaternion aim) {
  if (spread <= 0) return aim;
  // Uniform over the cone's disc: tilt by up to `spread`, then turn the tilt about the aim.
  Random& random = world().random();
  const float tilt = spread * std::sqrt(random.value());
  const float around = random.range(0.0f, 360.0f);
  return aim * Quaternion::angleAxis(around, Vector3::forward()) *
         Quaternion::angleAxis(tilt, Vector3::right());
}

void WeaponLauncher::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!projectile)
    ctx.error(path + ".projectile", "expected a projectile template");
  else if (!projectile.asset->root().getComponent<Projectile>())
    ctx.error(path + ".projectile", "expected a template with a Projectile component, found \"" +
                                        projectile.asset->name() + "\"");
  if (fireInterval < 0) ctx.error(path + ".fireInterval", "expected 0 or more seconds");
  if (shotsPerFire < 1) ctx.error(path + ".shotsPerFire", "expected at least 1 shot per fire");
  if (spread < 0 || spread > 180) ctx.error(path + ".spread", "expected 0 to 180 degrees");
  if (ammunition < 0) ctx.error(path + ".ammunition", "expected 0 or more shots");
}

}  // namespace mc

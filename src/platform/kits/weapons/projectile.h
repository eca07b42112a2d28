#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

class Collider;
class LoadContext;
class Object;
struct RaycastHit;

// A shot in flight: flies along its forward axis at `speed` and, each physics step, sweeps
// the whole path of that step (a ray, or a sphere of `radius`) against `hitMask`, so nothing
// thin is passed at any speed. On the first hit it damages the hit-point component of what it
// hit, pushes its rigid body, leaves its impact effect and removes itself; without a hit it
// removes itself after `lifeTime`. Colliders of the object that fired it are never hit.
class Projectile : public Component {
  MC_COMPONENT(Projectile)
 public:
  float speed = 50;                // m/s along the forward axis at launch
  int damage = 10;                 // hit points taken from what it hits
  float lifeTime = 5;              // seconds of flight before it removes itself
  float radius = 0;                // 0: a ray; above 0: a sphere sweep (flames, big shells)
  LayerMask hitMask = kAllLayers;  // the layers of what it can hit
  bool useGravity = false;
  float impactForce = 0;           // impulse given to a hit rigid body along the flight direction
  TemplateRef impactEffect;        // optional: created at the hit point, facing back out
  float impactEffectLifeTime = 0;  // seconds before the effect is removed; 0 keeps it

  // Set by the launcher: whose colliders to pass through.
  void setOwner(Object* owner);
  Object* owner() const { return owner_.get(); }
  Vector3 velocity() const { return velocity_; }
  // Replaces the launch velocity (speed along the forward axis, taken on the first frame).
  void setVelocity(Vector3 v) { velocity_ = v, launched_ = true; }

  void start();
  void fixedUpdate();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  bool sweep(Vector3 from, Vector3 direction, float distance, RaycastHit& hit) const;
  bool isOwn(const Collider& c) const;
  void impact(const RaycastHit& hit, Vector3 direction);

  Ref<Object> owner_;
  Vector3 velocity_;
  float age_ = 0;
  bool launched_ = false;
  bool done_ = false;
};

}  // namespace mc

#pragma once

#include <string>

#include "platform/core/component.h"

namespace mc {

class LoadContext;

// Hit points of a hurtable object. Projectiles and area explosions hurt whatever carries one
// (found on the hit collider's object or above it) through `ApplyDamage`.
//
// A game extends it by deriving: `ApplyDamage` and `Dead` are virtual, so every caller that
// holds a `HitPoints*` (the kit's projectiles and explosions, the runner's `call`, scene
// bindings) reaches the derived class's versions. Engine moments stay non-virtual: a derived
// class that defines its own `awake` or `onEnable` replaces the kit's for its type.
class HitPoints : public Component {
  MC_COMPONENT(HitPoints)
 public:
  int HP = 100;  // maximum hit points
  int hp = 100;  // current hit points; set to HP when the component wakes

  void awake();

  // Takes `damage` off the current hit points; the hit that brings them to 0 or below runs
  // `Dead` once. Hits on an object that is already dead are ignored.
  virtual void ApplyDamage(int damage);
  // The death hook. The kit's own removes the object.
  virtual void Dead();

  bool isDead() const { return hp <= 0; }

  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace mc {

class LoadContext;

// A blast at its object's position: hurts every hit-point component and pushes every rigid
// body with a collider within `radius` on `hitMask`, each once, by their nearest collider.
// With fall-off both shrink linearly from full at the centre to nothing at the radius.
class AreaExplosion : public Component {
  MC_COMPONENT(AreaExplosion)
 public:
  float radius = 5;
  int damage = 50;                 // hit points taken at the centre
  float force = 10;                // impulse (N·s) at the centre
  float upwardsModifier = 0;       // the push comes from this far below the centre (lifts bodies)
  LayerMask hitMask = kAllLayers;  // the layers it reaches
  bool falloff = true;
  float delay = 0;     // seconds from the first frame to the blast; below 0: only on call
  float lifeTime = 1;  // seconds from the blast until the object is removed; below 0: kept

  void start();
  void Explode();
  bool exploded() const { return exploded_; }

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  bool exploded_ = false;
};

}  // namespace mc

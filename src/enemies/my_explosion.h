#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_types.h"

namespace mc {

class LoadContext;

enum class forceDirections { Forward = 0, Up = 1, Forward_Up = 2 };

// A delayed blast that pushes the rigid bodies around it away, then removes its object.
class MyExplosion : public Component {
  MC_COMPONENT(MyExplosion)
 public:
  Vector3 CenterOffset;
  float ExplosionDelay = 0;
  float Radius = 0;
  LayerMask DetectLayer = kAllLayers;
  float pushForce = 0;
  forceDirections forceDirection = forceDirections::Forward;

  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Exlode();
};

}  // namespace mc

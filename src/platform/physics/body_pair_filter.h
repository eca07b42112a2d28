#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>

#include "platform/physics/physics_types.h"

namespace mc {

// Decides which collision objects Bullet pairs up: layers that collide, at least one side that
// moves or is a trigger, and never two parts of one owner.
class BodyPairFilter : public btOverlapFilterCallback {
 public:
  explicit BodyPairFilter(const std::array<LayerMask, kLayerCount>& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const std::array<LayerMask, kLayerCount>& matrix_;
};

}  // namespace mc

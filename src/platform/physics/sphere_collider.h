#pragma once

#include "platform/physics/collider.h"

namespace mc {

// A ball of `radius` around the collider's centre; scaled by the largest axis of the object.
class SphereCollider : public Collider {
  MC_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Vector3 halfExtents(Vector3 scale) const override;
  float volume(Vector3 scale) const override;

 private:
  float scaledRadius(Vector3 scale) const;

  float radius_ = 0.5f;
};

}  // namespace mc

#pragma once

#include "platform/physics/collider.h"

namespace mc {

// A box of `size` around the collider's centre, along the object's axes.
class BoxCollider : public Collider {
  MC_COMPONENT(BoxCollider)
 public:
  Vector3 size() const { return size_; }
  void setSize(Vector3 size);

  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Vector3 halfExtents(Vector3 scale) const override;
  float volume(Vector3 scale) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace mc

#pragma once

#include "platform/physics/collider.h"

namespace mc {

// A capsule of total `height` (caps included) and `radius` along local axis `direction`
// (0 = x, 1 = y, 2 = z) through the collider's centre.
class CapsuleCollider : public Collider {
  MC_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);

  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Vector3 halfExtents(Vector3 scale) const override;
  float volume(Vector3 scale) const override;

 private:
  // Scaled radius and scaled total height (never below two radii).
  void scaled(Vector3 scale, float& radius, float& height) const;
  int axis() const;

  float radius_ = 0.5f;
  float height_ = 2;
  int32_t direction_ = 1;
};

}  // namespace mc

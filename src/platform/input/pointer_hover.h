#pragma once

#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/physics/physics_types.h"

namespace mc {

class Object;
class World;

// Pointer enter/exit over colliders. Each frame (step 2, after the input sample) a ray from the
// main camera through the pointer finds the object under it: the object of the rigid body the
// nearest collider moves with, else the collider's own object. When that object changes, the
// previous one gets onPointerExit and the new one onPointerEnter, on every active, enabled
// component that defines the hook. The system comes into being when a device first sets the
// pointer position, so a run without a pointer casts nothing.
class PointerHover : public WorldSystem {
 public:
  explicit PointerHover(World& world) : world_(world) {}
  static PointerHover& of(World& world);
  int priority() const override { return -80; }  // after Input and the UI pointer events
  void sampleInput() override;

  // Which layers and whether triggers the pointer ray sees.
  LayerMask mask = kAllLayers;
  TriggerMode triggers = TriggerMode::Ignore;

  // The object under the pointer as of this frame's sample; null when there is none.
  Object* hovered() const { return hovered_.get(); }

 private:
  Object* pick() const;
  void send(Object& target, bool enter);

  World& world_;
  Ref<Object> hovered_;
};

}  // namespace mc

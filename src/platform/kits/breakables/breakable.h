#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/impact.h"

namespace mc {

class Collider;
class LoadContext;
class Object;

// An object that shatters when something hits it hard enough: an impact of at least
// `breakImpulse` on one of its colliders (on its object or below) hides its whole form (its
// colliders, renderers and rigid body) and puts a copy of `fragments` in its place, scaled as
// it is, each piece pushed away from the hit. `Repair` takes the pieces away and brings the
// whole back where it started.
class Breakable : public Component, private ImpactListener {
  MC_COMPONENT(Breakable)
 public:
  TemplateRef fragments;     // the pieces, laid out for the whole at its own unit size
  float breakImpulse = 20;   // newton-seconds of one impact that break it
  float shatterImpulse = 1;  // newton-seconds pushing each piece away from the hit point
  // In pieces; a scene that sets it starts the object broken.
  bool broken = false;

  // The copy of `fragments` while broken.
  Object* pieces() const { return pieces_.get(); }

  void onEnable();
  void start();
  void onDisable();

  // Shatters it as if hit at its centre; nothing happens when it is broken already.
  void Break();
  void breakAt(Vector3 point);
  // Whole again, at the pose it had when first enabled (or broken); the pieces are removed.
  void Repair();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void onImpact(const Impact& impact) override;
  void rememberHome();

  bool placed_ = false;
  Vector3 homePosition_;
  Quaternion homeRotation_;
  Ref<Object> pieces_;
  std::vector<Ref<Collider>> listened_;
  std::vector<Ref<Component>> hidden_;  // what the break disabled, enabled again on repair
};

}  // namespace mc

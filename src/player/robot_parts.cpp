/*
 * Works on the object that carries the calling component, finding its neighbours by type at the
 * moment of the call.
 */
#include "player/robot_parts.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/kits/weapons/weapon_selector.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/ui_controls_handler.h"

namespace mc::robot_parts {

void requireBody(const Component& c, LoadContext& ctx, const std::string& path, bool capsule) {
  const std::string on = " on the same object";
  // Each missing component is reported separately, so one load names them all; the capsule counts
  // only when the caller asks for it.
  if (!c.getComponent<Animator>()) ctx.error(path, "expected an Animator" + on);
  if (!c.getComponent<RigidBody>()) ctx.error(path, "expected a RigidBody" + on);
  if (capsule && !c.getComponent<CapsuleCollider>())
    ctx.error(path, "expected a CapsuleCollider" + on);
}

void disableWeaponsAndControls(Object& object) {
  // The selector is searched for among the children too; either component may be absent and is
  // then passed over.
  if (auto* weapons = object.getComponentInChildren<WeaponSelector>(true))
    weapons->setEnabled(false);
  if (auto* controls = object.getComponent<UIControlsHandler>()) controls->setEnabled(false);
}

}  // namespace mc::robot_parts

/*
 * Keeps at most one child object active under the selector and passes fire requests to its
 * launcher. Waking, enabling and a new selection all end in show, which sets the children's active
 * flags from the selected index, so that index is the one piece of state to change.
 */
#include "platform/kits/weapons/weapon_selector.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/kits/weapons/weapon_launcher.h"

namespace mc {

MC_REFLECT(WeaponSelector) {
  t.field("selected", &WeaponSelector::selected)
      .method("select", &WeaponSelector::select)
      .method("setEnabled", &WeaponSelector::enable)
      .method("shoot", &WeaponSelector::shoot);
}

void WeaponSelector::awake() {
  show();
}

void WeaponSelector::onEnable() {
  show();
}

void WeaponSelector::onDisable() {
  for (Transform* weapon : transform().children()) weapon->object().setActive(false);
}

void WeaponSelector::select(int index) {
  if (index < 0 || index >= count() || index == selected) return;
  selected = index;
  // While disabled only the index is stored; onEnable shows that weapon later.
  if (enabled()) show();
}

int WeaponSelector::count() const {
  return transform().childCount();
}

WeaponLauncher* WeaponSelector::current() const {
  // The index is a public reflected field, so it can be set without the range check in select.
  if (!isActiveAndEnabled() || selected < 0 || selected >= count()) return nullptr;
  return transform().child(selected).object().getComponent<WeaponLauncher>();
}

bool WeaponSelector::shoot() {
  WeaponLauncher* launcher = current();
  return launcher && launcher->shoot();
}

void WeaponSelector::show() {
  const bool on = enabled();
  // Index walk: showing a weapon may run hooks that add children.
  for (int i = 0; i < count(); ++i) transform().child(i).object().setActive(on && i == selected);
}

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

class WeaponLauncher;

// Holds weapons as the child objects of its object, in child order. While it is enabled only
// the selected weapon is shown; while disabled every weapon is hidden.
class WeaponSelector : public Component {
  MC_COMPONENT(WeaponSelector)
 public:
  int selected = 0;  // child index of the selected weapon

  void awake();
  void onEnable();
  void onDisable();

  // Selects the weapon at `index`; an index without a weapon is ignored.
  void select(int index);
  // Enables or disables the selector (shows the selected weapon or hides them all).
  void enable(bool on) { setEnabled(on); }
  int count() const;
  // The selected weapon's launcher; null while disabled or when it has none.
  WeaponLauncher* current() const;
  // Asks the selected weapon to shoot; true when it fired.
  bool shoot();

 private:
  void show();
};

}  // namespace mc

#pragma once

namespace mc {

// What the zone kit's player controller needs of the zone framework's records, which live in a
// game folder the engine never includes: the framework's combatant record and its zone world
// implement these, and the controller finds them by type on its first frame.

// A combatant's health and energy. Damage subtracts from health; abilities spend energy.
class ZoneVitals {
 public:
  virtual float& vitalHealth() = 0;
  virtual float& vitalEnergy() = 0;

 protected:
  ~ZoneVitals() = default;
};

// The zone world's pause: while it says so, the controller skips its per-frame step.
class ZonePause {
 public:
  virtual bool zonePaused() const = 0;

 protected:
  ~ZonePause() = default;
};

}  // namespace mc

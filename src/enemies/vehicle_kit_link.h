#pragma once

namespace mc {

class Object;
class World;

// What the death routine needs of the vehicle kit, filled in by the code that wires the kit into
// the game; while a hook is unset no object counts as a vehicle and there are no driving buttons.
struct VehicleKitLink {
  // True when `o` carries the kit's vehicle controller (a vehicle the player drives).
  bool (*isVehicle)(const Object& o) = nullptr;
  // The scene object holding the kit's on-screen driving buttons, or null.
  Object* (*drivingButtons)(World& world) = nullptr;

  static VehicleKitLink& instance();
};

}  // namespace mc

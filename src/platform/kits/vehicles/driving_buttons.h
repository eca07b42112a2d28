#pragma once

#include "platform/core/component.h"

namespace mc {

class World;

// Marks the object that holds a vehicle's on-screen driving buttons (the touch kit's buttons
// that a VehicleController reads), so that whoever ends the drive can hide them.
class DrivingButtons : public Component {
  MC_COMPONENT(DrivingButtons)
 public:
  // The object of the first shown driving buttons in the scene, or null.
  static Object* find(World& world);
};

}  // namespace mc

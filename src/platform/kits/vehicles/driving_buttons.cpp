/*
 * Registers the marker type with no reflected fields, and finds the object that carries it through
 * a world-wide search by type.
 */
#include "platform/kits/vehicles/driving_buttons.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(DrivingButtons) {}

Object* DrivingButtons::find(World& world) {
  DrivingButtons* buttons = world.findObjectOfType<DrivingButtons>();
  return buttons ? &buttons->object() : nullptr;
}

}  // namespace mc

/*
 * Supplies the vehicle kit's two hooks through one shared object, created with both set on the
 * first call to instance.
 */
#include "enemies/vehicle_kit_link.h"

#include "platform/core/object.h"
#include "platform/kits/vehicles/driving_buttons.h"
#include "platform/kits/vehicles/vehicle_controller.h"

namespace mc {

namespace {

bool carriesVehicleController(const Object& o) {
  return o.getComponent<VehicleController>() != nullptr;
}

}  // namespace

VehicleKitLink& VehicleKitLink::instance() {
  static VehicleKitLink link{&carriesVehicleController, &DrivingButtons::find};
  return link;
}

}  // namespace mc

#include "platform/kits/traffic/traffic_car.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(TrafficCar) {
  t.field("wreckTemplate", &TrafficCar::wreckTemplate);
}

}  // namespace mc

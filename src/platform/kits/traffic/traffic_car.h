#pragma once

#include "platform/core/component.h"
#include "platform/core/template_library.h"

namespace mc {

// A car of the traffic kit: it drives its loop of waypoints as a physical body. It carries the
// template of its own wreck, the copy that takes the live car's place when something grabs it.
class TrafficCar : public Component {
  MC_COMPONENT(TrafficCar)
 public:
  TemplateRef wreckTemplate;  // a copy of this car without its driving parts
};

}  // namespace mc

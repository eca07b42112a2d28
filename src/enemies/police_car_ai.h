#pragma once

#include "platform/core/component.h"

namespace mc {

// Carried by scene objects and templates; it has no behaviour, so it takes part in no moment.
class PoliceCarAI : public Component {
  MC_COMPONENT(PoliceCarAI)
};

}  // namespace mc

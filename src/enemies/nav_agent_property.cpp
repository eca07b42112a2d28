/*
 * Binds the keys of a navigation-agent record to the members of NavAgentProperty. The key
 * spellings, mixed case included, belong to the data format, so changing one breaks existing scene
 * data.
 */
#include "enemies/nav_agent_property.h"

namespace mc {

MC_REFLECT_RECORD(NavAgentProperty) {
  r.noun("navigation-agent values")
      .field("name", &NavAgentProperty::name)
      .field("height", &NavAgentProperty::height)
      .field("radius", &NavAgentProperty::radius)
      .field("speed", &NavAgentProperty::speed)
      .field("angularspeed", &NavAgentProperty::angularspeed)
      .field("StoppingDistance", &NavAgentProperty::StoppingDistance)
      .field("CapsuleRadius", &NavAgentProperty::CapsuleRadius)
      .field("CapsuleHeight", &NavAgentProperty::CapsuleHeight);
}

}  // namespace mc

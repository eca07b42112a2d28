/*
 * Makes a zone's flags and camera angle asset loadable by name; Game::handOver passes the asset to
 * the orbit camera when the zone changes.
 */
#include "zone/env_vars.h"

#include "platform/core/reflect.h"

namespace mc::zone {

MC_REFLECT(envVars) {
  t.field("isPlatform", &envVars::isPlatform)
      .field("isLadder", &envVars::isLadder)
      .field("isJumpTarget", &envVars::isJumpTarget)
      .field("isUnderWater", &envVars::isUnderWater)
      .field("notWalkable", &envVars::notWalkable)
      .field("notClickable", &envVars::notClickable)
      .field("camObject", &envVars::camObject);
}

}  // namespace mc::zone

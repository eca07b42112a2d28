/*
 * Registers the fields of an ability record and of the collision checks nested in it, so that both
 * can be described by name as data.
 */
#include "zone/ability.h"

#include "platform/core/object.h"

namespace mc::zone {

MC_REFLECT_RECORD(AbilityCollision) {
  r.field("type", &AbilityCollision::type)
      .field("position", &AbilityCollision::position)
      .field("rotation", &AbilityCollision::rotation)
      .field("range", &AbilityCollision::range)
      .field("angle", &AbilityCollision::angle)
      .field("speed", &AbilityCollision::speed)
      .field("damage", &AbilityCollision::damage)
      .field("missile", &AbilityCollision::missile);
}

MC_REFLECT_RECORD(Ability) {
  r.field("weaponstate", &Ability::weaponstate).field("collChecks", &Ability::collChecks);
}

}  // namespace mc::zone

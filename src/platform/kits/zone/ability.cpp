/*
 * Registers the fields of the ability records by name and holds the rule for paying an ability's
 * cost. The records nest: an AbilityObject wraps one ASAbility, which lists its ASCollCheck hit
 * tests, which in turn list their ASSpawn entries. The strings are the keys of the stored assets,
 * so they must keep matching that data even when a member is renamed.
 */
#include "platform/kits/zone/ability.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/physics/collider.h"

namespace mc {

MC_REFLECT_RECORD(ASSpawn) {
  r.field("name", &ASSpawn::name)
      .field("templateObject", &ASSpawn::templateObject)
      .field("parent", &ASSpawn::parent)
      .field("speed", &ASSpawn::speed)
      .field("lowValue", &ASSpawn::lowValue)
      .field("highValue", &ASSpawn::highValue);
}

MC_REFLECT_RECORD(ASCollCheck) {
  r.field("checkType", &ASCollCheck::checkType)
      .field("collider", &ASCollCheck::collider)
      .field("position", &ASCollCheck::position)
      .field("direction", &ASCollCheck::direction)
      .field("conicAngle", &ASCollCheck::conicAngle)
      .field("range", &ASCollCheck::range)
      .field("spawns", &ASCollCheck::spawns);
}

MC_REFLECT_RECORD(ASAbility) {
  r.field("name", &ASAbility::name)
      .field("desc", &ASAbility::desc)
      .field("smallerGameBarIcon", &ASAbility::smallerGameBarIcon)
      .field("abilityMenuIcon", &ASAbility::abilityMenuIcon)
      .field("cost", &ASAbility::cost)
      .field("costValue", &ASAbility::costValue)
      .field("interuptable", &ASAbility::interuptable)
      .field("useMoving", &ASAbility::useMoving)
      .field("continuous", &ASAbility::continuous)
      .field("rateOfFire", &ASAbility::rateOfFire)
      .field("coolDown", &ASAbility::coolDown)
      .field("weaponState", &ASAbility::weaponState)
      .field("weaponIndex", &ASAbility::weaponIndex)
      .field("comboAttackCount", &ASAbility::comboAttackCount)
      .field("animIndex", &ASAbility::animIndex)
      .field("collChecks", &ASAbility::collChecks);
}

MC_REFLECT_RECORD(AbilityObject) {
  r.field("ability", &AbilityObject::ability);
}

bool payAbilityCost(const ASAbility& ability, float& energy) {
  if (ability.cost != CostType::energy) return true;
  // Equality is refused too: with a costValue of 10, an energy of 10 fails and stays 10, while
  // 10.5 passes and leaves 0.5. By the same test a costValue of 0 still needs some energy.
  if (energy <= ability.costValue) return false;
  energy -= ability.costValue;
  return true;
}

}  // namespace mc

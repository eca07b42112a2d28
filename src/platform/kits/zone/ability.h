#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/record.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/vector3.h"

namespace mc {

class Collider;

// The ability records of zone combatants, edited as data assets (assets/abilities/NAME.json).
// The zone player controller reads `cost`, `costValue`, `useMoving`, `weaponState` and
// `collChecks`; zone enemies read their first collision check. Enumerations are stored as their
// integer values.
enum class CollCheckType : int32_t {
  None = 0,
  angleRange = 1,
  beam = 2,
  missile = 3,
  toss = 4,
  distance = 5,
  worldPoint = 6
};

enum class ParentType : int32_t { None = 0, Caster = 1, Self = 2, Target = 3, FirstSpawn = 4 };

enum class CostType : int32_t { None = 0, health = 1, energy = 2, time = 3, money = 4 };

// What a hit test creates when it hits; `lowValue`..`highValue` is the damage roll.
struct ASSpawn {
  MC_RECORD(ASSpawn);
  std::string name;
  TemplateRef templateObject;
  ParentType parent = ParentType::None;
  float speed = 0;
  float lowValue = 0;
  float highValue = 0;
};

// One hit test of an ability.
struct ASCollCheck {
  MC_RECORD(ASCollCheck);
  CollCheckType checkType = CollCheckType::None;
  Ref<Collider> collider;
  Vector3 position;
  Vector3 direction;
  float conicAngle = 0;  // full opening angle of the cone, degrees
  float range = 0;       // reach in world units
  std::vector<ASSpawn> spawns;
};

struct ASAbility {
  MC_RECORD(ASAbility);
  std::string name;
  std::string desc;
  std::string smallerGameBarIcon;
  std::string abilityMenuIcon;
  CostType cost = CostType::None;
  float costValue = 0;
  bool interuptable = false;
  bool useMoving = false;
  bool continuous = false;
  float rateOfFire = 0;
  float coolDown = 0;
  int32_t weaponState = 0;
  int32_t weaponIndex = 0;
  int32_t comboAttackCount = 0;
  int32_t animIndex = 0;
  std::vector<ASCollCheck> collChecks;
};

// The data asset wrapping one ability: {"ability": {...}}.
struct AbilityObject {
  MC_RECORD(AbilityObject);
  static constexpr const char* kAssetFolder = "abilities";
  ASAbility ability;
};

// The energy-cost rule: an ability that costs energy is used only while `energy` exceeds its
// `costValue`, and then spends it; abilities of other costs are always allowed here.
bool payAbilityCost(const ASAbility& ability, float& energy);

}  // namespace mc

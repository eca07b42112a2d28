#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/record.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {
class Object;
}

namespace mc::zone {

// The older ability record, kept as scene data; no step reads it. The abilities in use are the
// zone kit's `ASAbility` records (platform/kits/zone/ability.h).
struct AbilityCollision {
  MC_RECORD(AbilityCollision);
  int32_t type = 0;
  Vector3 position;
  Vector3 rotation;
  float range = 0;
  float angle = 0;
  float speed = 0;
  float damage = 0;
  Ref<Object> missile;
};

struct Ability {
  MC_RECORD(Ability);
  int32_t weaponstate = 0;
  std::vector<AbilityCollision> collChecks;
};

}  // namespace mc::zone

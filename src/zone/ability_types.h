#pragma once

#include <cstdint>

// The enumerations of the zone framework's pickup and team records, stored in data as their
// integer values. Those of the ability records (`CollCheckType`, `ParentType`, `CostType`) belong
// to the zone kit, whose player controller reads them (platform/kits/zone/ability.h).
namespace mc::zone {

enum class FrequencyType : int32_t { oneShot = 0, repeating = 1, constant = 2 };

enum class StatMod : int32_t {
  None = 0,
  Health = 1,
  MoveSpeed = 2,
  Defense = 3,
  AttackSpeed = 4,
  Strength = 5
};

enum class SideAffects : int32_t {
  None = 0,
  Bleeding = 1,
  Poisoned = 2,
  Frozen = 3,
  Slowed = 4,
  Petrified = 5,
  Stunned = 6,
  KnockedDown = 7,
  KnockBack = 8
};

enum class TeamType : int32_t {
  None = 0,
  Player = 1,
  Enemy = 2,
  Hero = 3,
  Villain = 4,
  Good = 5,
  Evil = 6,
  Monster = 7,
  Beast = 8,
  Team01 = 9,
  Team02 = 10,
  Team03 = 11,
  Team04 = 12,
  Team05 = 13
};

}  // namespace mc::zone

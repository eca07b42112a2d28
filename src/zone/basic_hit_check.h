#pragma once

#include "zone/enemy_hit_check.h"

namespace mc::zone {

// The player's attack states carry this; it works exactly as EnemyHitCheck.
class BasicHitCheck : public EnemyHitCheck {
  MC_STATE_HOOK(BasicHitCheck)
};

}  // namespace mc::zone

/*
 * Registers the hook with the test time it inherits from EnemyHitCheck.
 */
#include "zone/basic_hit_check.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(BasicHitCheck) {
  h.field("colliderTestTime", &BasicHitCheck::colliderTestTime);
}

}  // namespace mc::zone

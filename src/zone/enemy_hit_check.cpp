/*
 * Signals one hit test per stay in an animation state: entry looks up the Stats, an update past
 * the set time raises its flag, and exit re-arms the latch.
 */
#include "zone/enemy_hit_check.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "zone/stats.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(EnemyHitCheck) {
  h.field("colliderTestTime", &EnemyHitCheck::colliderTestTime);
}

void EnemyHitCheck::onStateEnter(Animator& animator, const StateInfo&, int) {
  stats_ = animator.getComponent<Stats>();
}

void EnemyHitCheck::onStateUpdate(Animator&, const StateInfo& state, int) {
  Stats* stats = stats_.get();
  // Without a Stats the latch stays open.
  if (!collChecked_ && state.normalizedTime > colliderTestTime && stats) {
    stats->hitCheck = true;
    collChecked_ = true;
  }
}

void EnemyHitCheck::onStateExit(Animator&, const StateInfo&, int) {
  collChecked_ = false;
}

}  // namespace mc::zone

/*
 * Holds the animator's "Pain" flag down during a state; the exit call also catches one raised
 * after the last update.
 */
#include "zone/exit_pain.h"

#include "platform/animation/animator.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(ExitPain) {}

void ExitPain::onStateUpdate(Animator& animator, const StateInfo&, int) {
  animator.setBool("Pain", false);
}

void ExitPain::onStateExit(Animator& animator, const StateInfo&, int) {
  animator.setBool("Pain", false);
}

}  // namespace mc::zone

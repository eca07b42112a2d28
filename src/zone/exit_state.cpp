/*
 * Ends an animation state by playing another directly on the same layer, choosing between two
 * names by the "Idling" flag at that moment.
 */
#include "zone/exit_state.h"

#include "platform/animation/animator.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(ExitState) {
  h.field("idleName", &ExitState::idleName)
      .field("runName", &ExitState::runName)
      .field("exitTime", &ExitState::exitTime);
}

void ExitState::onStateUpdate(Animator& animator, const StateInfo& state, int layer) {
  if (state.normalizedTime > exitTime)
    animator.play(animator.getBool("Idling") ? idleName : runName, layer);
}

}  // namespace mc::zone

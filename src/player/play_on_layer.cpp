/*
 * Turns entry into one animation state into a direct play of the configured state on its layer.
 */
#include "player/play_on_layer.h"

#include "platform/animation/animator.h"

namespace mc {

MC_REGISTER_STATE_HOOK(PlayOnLayer) {
  h.field("state", &PlayOnLayer::state).field("layer", &PlayOnLayer::layer);
}

void PlayOnLayer::onStateEnter(Animator& animator, const StateInfo&, int) {
  animator.play(state, layer);
}

}  // namespace mc

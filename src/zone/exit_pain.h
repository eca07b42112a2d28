#pragma once

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"

namespace mc::zone {

// On pain states: clears "Pain" every frame in the state and on leaving it, so a hit taken while
// already in pain does not play the pain again.
class ExitPain : public StateHook {
  MC_STATE_HOOK(ExitPain)
 public:
  void onStateUpdate(Animator& animator, const StateInfo& state, int layer) override;
  void onStateExit(Animator& animator, const StateInfo& state, int layer) override;
};

}  // namespace mc::zone

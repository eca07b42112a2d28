#pragma once

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"

namespace mc::zone {

// On states without root motion: the animator applies none while the state is active.
class RootMotionOff : public StateHook {
  MC_STATE_HOOK(RootMotionOff)
 public:
  float ColliderTestTime = 0;  // carried data

  void onStateEnter(Animator& animator, const StateInfo& state, int layer) override;
  void onStateExit(Animator& animator, const StateInfo& state, int layer) override;
};

}  // namespace mc::zone

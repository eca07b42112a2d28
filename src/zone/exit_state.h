#pragma once

#include <string>

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"

namespace mc::zone {

// On one-shot states: once the normalised time passes `exitTime`, switches straight to
// `idleName` while "Idling" is true, else to `runName`.
class ExitState : public StateHook {
  MC_STATE_HOOK(ExitState)
 public:
  std::string idleName;
  std::string runName;
  float exitTime = 0;

  void onStateUpdate(Animator& animator, const StateInfo& state, int layer) override;
};

}  // namespace mc::zone

#pragma once

#include <string>

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"

namespace mc {

// Starts `state` on `layer` when its own state starts: one trigger then drives a move on two
// layers (a trigger is used up by the first transition that tests it).
class PlayOnLayer : public StateHook {
  MC_STATE_HOOK(PlayOnLayer)
 public:
  std::string state;
  int layer = 0;

  void onStateEnter(Animator& animator, const StateInfo&, int) override;
};

}  // namespace mc

#pragma once

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/core/ref.h"

namespace mc {
class ZonePlayerController;
}

namespace mc::zone {

// On the player's root-motion states: the frame's root motion is applied on top of the floor
// under the player (a ray from one unit above its feet, 1.2 long, against its floor collider
// alone); without the floor in reach the frame's root motion is dropped.
class TestingRoot : public StateHook {
  MC_STATE_HOOK(TestingRoot)
 public:
  static constexpr float kReach = 1.2f;

  void onStateEnter(Animator& animator, const StateInfo& state, int layer) override;
  void onStateMove(Animator& animator, const StateInfo& state, int layer) override;

 private:
  Ref<ZonePlayerController> controller_;
};

}  // namespace mc::zone

#pragma once

#include "platform/animation/state_hook.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/core/ref.h"

namespace mc::zone {

class Stats;

// On an enemy's attack state: sets its Stats' `hitCheck` once per pass through the state, on
// the first frame whose normalised time is past `colliderTestTime`.
class EnemyHitCheck : public StateHook {
  MC_STATE_HOOK(EnemyHitCheck)
 public:
  float colliderTestTime = 0;

  bool collChecked() const { return collChecked_; }

  void onStateEnter(Animator& animator, const StateInfo& state, int layer) override;
  void onStateUpdate(Animator& animator, const StateInfo& state, int layer) override;
  void onStateExit(Animator& animator, const StateInfo& state, int layer) override;

 private:
  bool collChecked_ = false;
  Ref<Stats> stats_;
};

}  // namespace mc::zone

#pragma once

#include "platform/animation/state_info.h"

namespace mc {

class Animator;

// Game code attached to a controller state by name (see state_hook_registry.h). Not a scene
// component: each animator owns one instance per hook per state, so a hook may keep per-character
// state. Enter runs when the state starts playing (the start of a crossfade into it), update on
// every later frame it plays, exit when it stops (the end of a crossfade out of it).
// A hook that overrides onStateMove takes over root motion: the animator then leaves the
// frame's delta to it instead of moving the object.
class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void onStateEnter(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void onStateUpdate(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void onStateExit(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void onStateMove(Animator&, const StateInfo&, int /*layer*/) {}
  virtual void onStateIK(Animator&, const StateInfo&, int /*layer*/) {}
};

}  // namespace mc

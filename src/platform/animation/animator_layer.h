#pragma once

#include <memory>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/ik_goals.h"
#include "platform/animation/state_hook.h"
#include "platform/animation/state_info.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace mc {

class Animator;
struct StateHookType;

// The running state machine of one controller layer: the playing state (and the state being
// faded into), their normalized times, the layer's hook instances and IK goals.
class AnimatorLayer {
 public:
  struct Playing {
    int state = -1;
    float time = 0;        // normalized
    float previous = 0;    // normalized time before this frame's advance
    bool fresh = true;     // not advanced yet: events at its start time still fire
    bool entered = false;  // entered during this frame's step: no update hook yet
  };

  AnimatorLayer(const LayerDef& def, int index);

  const LayerDef& def() const { return *def_; }
  float weight = 1;

  const Playing& current() const { return current_; }
  const Playing* next() const { return fading_ ? &next_ : nullptr; }
  // How far the crossfade into next() has come, 0 to 1.
  float fade() const { return fading_ ? clamp01(fadeElapsed_ / fadeDuration_) : 0.0f; }
  StateInfo info(const Animator& a, const Playing& p) const;

  // Frame step 7, first pass: advance times, fire clip events, finish crossfades, update hooks,
  // then take at most one transition. Adds this layer's local root motion to the totals.
  void step(Animator& a, float dt, Vector3& displacement, Vector3& turn);
  // Root-motion pass hooks; true if one of them took the root motion over.
  bool move(Animator& a);
  void ikHooks(Animator& a);
  // Queues a switch to `state`; applied by applyPending.
  void request(int state, float normalizedTime);
  void applyPending(Animator& a);
  bool hasMoveHooks() const { return hasMoveHooks_; }

 private:
  void advance(Animator& a, Playing& p, float dt, float blend, Vector3& displacement,
               Vector3& turn);
  Vector3 clipRootMotion(const Animator& a, const StateMotion& m, float from, float to) const;
  void fireEvents(Animator& a, const StateDef& s, float from, float to, bool inclusive);
  bool passes(const Animator& a, const TransitionDef& t) const;
  bool exitReached(float exitTime) const;
  void take(Animator& a, const TransitionDef& t);
  void switchTo(Animator& a, int state, float normalizedTime);
  void enter(Animator& a, Playing& p);
  void exit(Animator& a, Playing& p);
  float rate(const Animator& a, const StateDef& s) const;
  template <class F>
  void dispatch(Animator& a, const Playing& p, bool StateHookType::*kind, F&& call);

  const LayerDef* def_;
  int index_;
  Playing current_, next_;
  bool fading_ = false;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  bool started_ = false;
  int pendingState_ = -1;
  float pendingTime_ = 0;
  std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // per state, as in the file
  bool hasHooks_ = false;  // most layers have none: their steps skip the dispatch
  bool hasMoveHooks_ = false;

 public:
  // Last: only IK passes touch it, the per-frame steps read the state above.
  IkGoals ik;
};

}  // namespace mc

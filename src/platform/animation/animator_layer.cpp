/*
 * Runs one layer's state machine for an Animator. Each step moves the playing state, and during a
 * crossfade the state being faded into, forward in normalized time; this adds root motion to the
 * caller's totals and fires clip events. After that come the hooks and the choice of a transition.
 * Hooks may call back and ask for another state, so such requests wait in a single pending slot
 * that the step empties near its end. Normalized time is not wrapped: 2.25 on a looping state is a
 * quarter into the third loop.
 */
#include "platform/animation/animator_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/core/log.h"

namespace mc {

namespace {

// Bounds the work of one frame on a very short looping clip.
constexpr int kMaxLoopsPerFrame = 64;
// Plays requested by hooks that run because of a play; more in one go is a loop in the data.
constexpr int kMaxChainedPlays = 8;

}  // namespace

// Keeps a pointer to the definition, which must outlive the layer. Hook prototypes are cloned so
// that each layer has its own instances, and hooks_[s][h] must stay in step with
// def.states[s].hooks[h], because dispatch reads both lists with one index.
AnimatorLayer::AnimatorLayer(const LayerDef& def, int index)
    : weight(def.weight), def_(&def), index_(index) {
  current_.state = def.defaultState;
  hooks_.resize(def.states.size());
  for (size_t s = 0; s < def.states.size(); ++s)
    for (const StateHookDef& h : def.states[s].hooks) {
      hooks_[s].push_back(h.type->clone(*h.prototype));
      hasHooks_ = true;
      hasMoveHooks_ = hasMoveHooks_ || h.type->move;
    }
}

// Reports the state's own speed; the animator's overall speed is left out here and counts only in
// rate.
StateInfo AnimatorLayer::info(const Animator& a, const Playing& p) const {
  const StateDef& s = def_->states[p.state];
  const float multiplier = s.speedParameter >= 0 ? a.parameters_[s.speedParameter].f : 1.0f;
  return {&s.name, p.time, s.length, s.speed * multiplier, s.loop};
}

float AnimatorLayer::rate(const Animator& a, const StateDef& s) const {
  const float multiplier = s.speedParameter >= 0 ? a.parameters_[s.speedParameter].f : 1.0f;
  return s.speed * multiplier * a.speed;
}

void AnimatorLayer::step(Animator& a, float dt, Vector3& displacement, Vector3& turn) {
  // The default state is entered here and not in the constructor, so a play requested before the
  // first step can still replace it without any hook having run.
  if (!started_) {
    started_ = true;
    enter(a, current_);
  }
  float blend = 1;
  if (fading_) {
    fadeElapsed_ += dt;
    // The duration is above zero whenever fading_ is set, because take switches at once for
    // anything else.
    blend = clamp01(fadeElapsed_ / fadeDuration_);
  }
  advance(a, current_, dt, fading_ ? 1 - blend : 1.0f, displacement, turn);
  if (fading_) advance(a, next_, dt, blend, displacement, turn);
  // The swap comes after both states have advanced. With a 0.2 fade and a step of 0.25 the blend
  // is clamped to 1, the old state adds no root motion, then it gets its exit hooks and the new
  // one becomes current with its time kept.
  if (fading_ && fadeElapsed_ >= fadeDuration_) {
    exit(a, current_);
    current_ = next_;
    fading_ = false;
  }
  auto update = [&](StateHook& h, const StateInfo& i) { h.onStateUpdate(a, i, index_); };
  // A state entered since the last reset of the flags has just had its enter hooks, so its updates
  // start one step later.
  if (!current_.entered) dispatch(a, current_, &StateHookType::update, update);
  if (fading_ && !next_.entered) dispatch(a, next_, &StateHookType::update, update);
  // A crossfade in progress is not interrupted.
  if (!fading_) {
    const TransitionDef* taken = nullptr;
    for (const TransitionDef& t : def_->anyState) {
      // Without this check, an any-state transition whose conditions stay true would restart its
      // own target again and again.
      if (t.to == current_.state && !t.canTransitionToSelf) continue;
      if (passes(a, t)) {
        taken = &t;
        break;
      }
    }
    // The state's own transitions count only when no any-state transition passed. In both lists
    // the first that passes wins, so their order is their priority.
    if (!taken)
      for (const TransitionDef& t : def_->states[current_.state].transitions)
        if (passes(a, t)) {
          taken = &t;
          break;
        }
    if (taken) take(a, *taken);
  }
  // Runs after the transition, so a play requested by a hook overrides a transition taken in the
  // same step.
  applyPending(a);
  current_.entered = next_.entered = false;
}

void AnimatorLayer::advance(Animator& a, Playing& p, float dt, float blend, Vector3& displacement,
                            Vector3& turn) {
  const StateDef& s = def_->states[p.state];
  const float r = rate(a, s);
  p.previous = p.time;
  // A rate of 1 with dt 0.5 on a state of length 2 adds 0.25. A negative rate runs backwards and
  // stops at 0.
  p.time = std::max(0.0f, p.time + r * dt / s.length);
  const bool inclusive = p.fresh;
  p.fresh = false;
  if (s.rootMotion.any && blend > 0) {
    // A clip that does not loop holds its last pose, so its motion ends at normalized time 1.
    float active = 1;
    if (!s.loop) {
      const float span = p.time - p.previous;
      // Share of this step that lies before the end: going from 0.9 to 1.1, half the span is
      // before 1, so half the motion counts. When time did not move forward there is no span to
      // divide by, and the choice is all or nothing.
      active = span > 0 ? clamp01((1 - p.previous) / span) : (p.time < 1 ? 1.0f : 0.0f);
    }
    const float k = blend * r * dt * active;
    for (int axis = 0; axis < 3; ++axis) {
      displacement[axis] += a.drivenValue(s.rootMotion.velocity[axis]) * k;
      turn[axis] += a.drivenValue(s.rootMotion.angularVelocity[axis]) * k;
    }
  } else if (s.motion.rootMotion && blend > 0) {
    displacement += clipRootMotion(a, s.motion, p.previous, p.time) * blend;
  }
  // Events do not depend on the blend: both sides of a crossfade fire theirs in full.
  fireEvents(a, s, p.previous, p.time, inclusive);
}

Vector3 AnimatorLayer::clipRootMotion(const Animator& a, const StateMotion& m, float from,
                                      float to) const {
  float values[2] = {0, 0};
  // A blend axis without a parameter stays at 0.
  for (int d = 0; d < m.dimensions; ++d)
    if (m.parameters[d] >= 0) values[d] = a.parameters_[m.parameters[d]].f;
  float w[StateMotion::kMaxClips];
  blendWeights(m, values, w);
  Vector3 delta;
  for (size_t c = 0; c < m.clips.size(); ++c)
    if (w[c] > 0) delta += m.clips[c].clip->rootDelta(from, to) * w[c];
  return delta;
}

// Fires the events in the window after `from` up to and including `to`, so one on the border of
// two steps fires once. The inclusive first step also takes an event exactly at `from`. Time
// running backwards fires nothing.
void AnimatorLayer::fireEvents(Animator& a, const StateDef& s, float from, float to,
                               bool inclusive) {
  if (s.events.empty() || (to <= from && !inclusive)) return;
  const int first = static_cast<int>(std::floor(from));
  const int last =
      s.loop ? std::min(static_cast<int>(std::floor(to)), first + kMaxLoopsPerFrame) : 0;
  // Each k is one loop. From 0.9 to 2.1 an event at time 0 fires at 1.0 and at 2.0, while one at
  // 0.5 fires once, at 1.5. A state that does not loop has only k = 0.
  for (int k = first; k <= last; ++k)
    for (const ClipEvent& e : s.events) {
      const float at = static_cast<float>(k) + e.time;
      if ((at > from || (inclusive && at == from)) && at <= to) a.sendEvent(e);
    }
}

// For a looping state with exit time 0.75, a step from 1.7 to 1.8 turns the floor from 0 to 1 and
// passes; the next, from 1.8 to 1.9, does not. In the other case the answer stays true once the
// time is reached.
bool AnimatorLayer::exitReached(float exitTime) const {
  const StateDef& s = def_->states[current_.state];
  // Below 1 on a looping state the exit time comes round once per loop.
  if (s.loop && exitTime < 1)
    return std::floor(current_.time - exitTime) > std::floor(current_.previous - exitTime);
  return current_.time >= exitTime;
}

bool AnimatorLayer::passes(const Animator& a, const TransitionDef& t) const {
  if (t.hasExitTime && !exitReached(t.exitTime)) return false;
  // All conditions must hold; an empty list passes, which leaves the exit time, if there is one,
  // to decide alone.
  for (const ConditionDef& c : t.conditions) {
    const Animator::Parameter& p = a.parameters_[c.parameter];
    const bool isInt = a.built_->parameters[c.parameter].type == ParameterType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = p.b;
        break;
      case ConditionMode::IfNot:
        ok = !p.b;
        break;
      case ConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case ConditionMode::Less:
        ok = value < c.threshold;
        break;
      // Equality is tested on the integer value and the threshold loses its fraction, so 2.9
      // compares as 2.
      case ConditionMode::Equals:
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case ConditionMode::NotEquals:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Triggers are used up only by the transition that is taken, and before any hook runs, so a
// trigger that an enter hook sets again survives.
void AnimatorLayer::take(Animator& a, const TransitionDef& t) {
  for (const ConditionDef& c : t.conditions)
    if (a.built_->parameters[c.parameter].type == ParameterType::Trigger)
      a.parameters_[c.parameter].b = false;
  if (t.duration <= 0) {
    exit(a, current_);
    current_ = Playing{t.to};
    enter(a, current_);
    return;
  }
  // The old state is not exited yet; it keeps playing beside the new one until step ends the fade.
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = t.duration;
  next_ = Playing{t.to};
  enter(a, next_);
}

// There is one slot, so a later request replaces an earlier one that was not applied yet.
void AnimatorLayer::request(int state, float normalizedTime) {
  pendingState_ = state;
  pendingTime_ = normalizedTime;
}

void AnimatorLayer::applyPending(Animator& a) {
  for (int n = 0; pendingState_ >= 0; ++n) {
    if (n == kMaxChainedPlays) {
      a.log().warning("Animator: plays requested by state hooks keep chaining; the last is dropped",
                      &a.object());
      pendingState_ = -1;
      return;
    }
    const int state = pendingState_;
    // Cleared before the switch, because the hooks run by switchTo may queue the next request.
    // Eight chained switches go through and a ninth is dropped.
    pendingState_ = -1;
    switchTo(a, state, pendingTime_);
  }
}

void AnimatorLayer::switchTo(Animator& a, int state, float normalizedTime) {
  // Both times are set alike, so no time counts as passed, and the target is fresh, so events at
  // its start time fire on the first advance.
  Playing target{state, std::max(0.0f, normalizedTime), std::max(0.0f, normalizedTime)};
  if (!started_) {
    // Not entered yet: the first step enters whatever is current then.
    current_ = target;
    fading_ = false;
    return;
  }
  exit(a, current_);
  // The state being faded into has already been entered, so it must be exited too.
  if (fading_) exit(a, next_);
  fading_ = false;
  current_ = target;
  enter(a, current_);
}

void AnimatorLayer::enter(Animator& a, Playing& p) {
  p.entered = true;
  dispatch(a, p, &StateHookType::enter,
           [&](StateHook& h, const StateInfo& i) { h.onStateEnter(a, i, index_); });
}

void AnimatorLayer::exit(Animator& a, Playing& p) {
  dispatch(a, p, &StateHookType::exit,
           [&](StateHook& h, const StateInfo& i) { h.onStateExit(a, i, index_); });
}

// Returns true as soon as one hook of the move kind was called, whatever that hook did; the others
// are still called.
bool AnimatorLayer::move(Animator& a) {
  bool taken = false;
  auto call = [&](StateHook& h, const StateInfo& i) {
    taken = true;
    h.onStateMove(a, i, index_);
  };
  dispatch(a, current_, &StateHookType::move, call);
  if (fading_) dispatch(a, next_, &StateHookType::move, call);
  return taken;
}

void AnimatorLayer::ikHooks(Animator& a) {
  auto call = [&](StateHook& h, const StateInfo& i) { h.onStateIK(a, i, index_); };
  dispatch(a, current_, &StateHookType::ik, call);
  if (fading_) dispatch(a, next_, &StateHookType::ik, call);
}

template <class F>
void AnimatorLayer::dispatch(Animator& a, const Playing& p, bool StateHookType::*kind, F&& call) {
  if (!hasHooks_) return;
  const auto& list = hooks_[p.state];
  if (list.empty()) return;
  // Taken once, so all hooks of this call see the same times even if one of them changes a
  // parameter.
  const StateInfo i = info(a, p);
  const auto& defs = def_->states[p.state].hooks;
  for (size_t h = 0; h < list.size(); ++h)
    if (defs[h].type->*kind) call(*list[h], i);
}

}  // namespace mc

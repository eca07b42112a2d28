/*
 * Turns the animator's root motion off when a state is entered and on at exit, whatever the
 * setting was before entry.
 */
#include "zone/root_motion_off.h"

#include "platform/animation/animator.h"

namespace mc::zone {

MC_REGISTER_STATE_HOOK(RootMotionOff) {
  h.field("ColliderTestTime", &RootMotionOff::ColliderTestTime);
}

void RootMotionOff::onStateEnter(Animator& animator, const StateInfo&, int) {
  animator.applyRootMotion = false;
}

void RootMotionOff::onStateExit(Animator& animator, const StateInfo&, int) {
  animator.applyRootMotion = true;
}

}  // namespace mc::zone

/*
 * Runs a frame's animation as successive passes over a list of animators, each pass finishing for
 * the whole list before the next begins. Hooks called from the passes may enable, disable or
 * destroy animators, so the list must not shift meanwhile: remove() leaves a null and add() parks
 * the newcomer in joining_. Both are settled after the last pass. The pointers are not owned;
 * animators take themselves out.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace mc {

AnimationSystem& AnimationSystem::of(World& world) {
  return world.system<AnimationSystem>();
}

void AnimationSystem::animate(float dt) {
  animating_ = true;
  // Index loops: hooks may disable animators (leaving a hole) or enable new ones (joining).
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->advance(dt);
  // Built after the whole first pass, so it takes in camera moves made by hooks there.
  const ViewCone view = viewCone();
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->posePass(view);
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->rootMotionPass();
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->ikPass();
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->finishFrame();
  animating_ = false;
  // Nulls must go before insert() runs, because its binary search dereferences the entries.
  if (holes_) std::erase(animators_, nullptr);
  holes_ = false;
  for (Animator* a : joining_) insert(*a);
  joining_.clear();
}

ViewCone AnimationSystem::viewCone() const {
  ViewCone view;
  const Camera* camera = Camera::main(world_);
  if (!camera) return view;
  // As wide as a 21:9 screen, whatever this one is.
  constexpr float kWidestAspect = 21.0f / 9.0f;
  // With a field of view of 60, tanV is 0.577, tanH 1.347 and tanHalf 1.466, which makes cosHalf
  // 0.564: a cone of about 56 degrees to each side.
  const float tanV = std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
  const float tanH = tanV * kWidestAspect;
  view.any = true;
  view.position = camera->transform().position();
  view.forward = camera->transform().forward();
  view.tanHalf = std::sqrt(tanV * tanV + tanH * tanH);  // the corner of the screen
  view.cosHalf = 1 / std::sqrt(1 + view.tanHalf * view.tanHalf);
  view.farPlane = camera->farClipPlane;
  return view;
}

void AnimationSystem::add(Animator& animator) {
  if (animating_)
    joining_.push_back(&animator);
  else
    insert(animator);
}

namespace {

bool createdBefore(const Animator* a, const Animator* b) {
  return a->creationOrder() < b->creationOrder();
}

}  // namespace

void AnimationSystem::insert(Animator& animator) {
  // Creation numbers are unique, so the search lands on the animator itself if it is already
  // listed, and adding it twice changes nothing.
  auto at = std::lower_bound(animators_.begin(), animators_.end(), &animator, createdBefore);
  if (at != animators_.end() && *at == &animator) return;
  animators_.insert(at, &animator);
}

void AnimationSystem::remove(Animator& animator) {
  std::erase(joining_, &animator);
  // Holes left mid-frame have no creation order to search by.
  auto it = holes_
                ? std::find(animators_.begin(), animators_.end(), &animator)
                : std::lower_bound(animators_.begin(), animators_.end(), &animator, createdBefore);
  if (it == animators_.end() || *it != &animator) return;
  // Erasing here would move later animators down one place, and the running index loop would skip
  // one.
  if (animating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

}  // namespace mc

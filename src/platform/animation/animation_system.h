#pragma once

#include <cstddef>
#include <vector>

#include "platform/animation/animator_pose.h"
#include "platform/core/world_system.h"

namespace mc {

class Animator;
class World;

// Frame step 7: every active, enabled animator in creation order advances its state machines
// (with their state hooks and clip events); then all pose their models (those in the main
// camera's view), then take the root-motion pass, then the IK pass.
class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  static AnimationSystem& of(World& world);

  void animate(float dt) override;

  // Animators join while enabled.
  void add(Animator& animator);
  void remove(Animator& animator);
  size_t size() const { return animators_.size() + joining_.size(); }

 private:
  void insert(Animator& animator);
  ViewCone viewCone() const;

  World& world_;
  std::vector<Animator*> animators_;  // by creation order; null where one left mid-frame
  std::vector<Animator*> joining_;    // enabled during the passes: animated from the next frame
  bool animating_ = false;
  bool holes_ = false;
};

}  // namespace mc

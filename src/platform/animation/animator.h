#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_layer.h"
#include "platform/animation/animator_library.h"
#include "platform/animation/animator_parameter_id.h"
#include "platform/animation/animator_pose.h"
#include "platform/animation/ik_goals.h"
#include "platform/animation/state_info.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class AnimationSystem;
struct ClipEvent;
struct DrivenValue;
struct Hooks;

// Plays an animator controller: named parameters, one state machine per layer, root motion and
// IK goals. Advanced by the AnimationSystem in frame step 7. Parameters and states are looked up
// by name, or parameters by AnimatorParameterId where they are set every frame; an unknown name
// or id logs one warning per animator and reads as zero/false/empty.
// While disabled it is not animated; enabling it again starts afresh (default states and
// parameter values) unless keepStateOnDisable is set.
class Animator : public Component {
  MC_COMPONENT(Animator)
 public:
  AnimatorControllerRef controller;
  bool applyRootMotion = true;
  float speed = 1;
  bool keepStateOnDisable = false;

  Animator();
  ~Animator() override;

  void onEnable();
  void onDisable();

  // Fresh parameters, default states and new hook instances; false if the file does not load.
  bool setController(const std::string& name);
  void setController(const AnimatorController* asset);

  bool hasParameter(AnimatorParameterKey key) const;
  float getFloat(AnimatorParameterKey key) const;
  void setFloat(AnimatorParameterKey key, float value);
  // Moves toward value with a critically damped spring of dampTime seconds, over deltaTime.
  void setFloat(AnimatorParameterKey key, float value, float dampTime, float deltaTime);
  bool getBool(AnimatorParameterKey key) const;
  // On a trigger this sets or clears it.
  void setBool(AnimatorParameterKey key, bool value);
  int getInteger(AnimatorParameterKey key) const;
  void setInteger(AnimatorParameterKey key, int value);
  // Stays set until a transition that tests it fires (which clears it) or resetTrigger.
  void setTrigger(AnimatorParameterKey key);
  void resetTrigger(AnimatorParameterKey key);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int getLayerIndex(std::string_view layerName) const;
  float getLayerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);
  // During a crossfade the current state is the one being left.
  StateInfo getCurrentStateInfo(int layer) const;
  StateInfo getNextStateInfo(int layer) const;  // empty unless in transition
  const std::string& getCurrentStateName(int layer) const;
  bool isCurrentState(std::string_view stateName, int layer) const;
  float getCurrentNormalizedTime(int layer) const;
  bool isInTransition(int layer) const;
  // Switches straight to a state (no crossfade). Called from a hook or clip event, it takes
  // effect once the current animation pass of that layer has finished.
  void play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

  // IK goals of the layer whose IK pass is running (layer 0 outside the pass).
  void setLookAtPosition(Vector3 position);
  void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                       float eyesWeight = 0, float clampWeight = 0.5f);
  void setIkPosition(IkGoal goal, Vector3 position);
  void setIkRotation(IkGoal goal, Quaternion rotation);
  void setIkPositionWeight(IkGoal goal, float weight);
  void setIkRotationWeight(IkGoal goal, float weight);
  Vector3 getIkPosition(IkGoal goal) const;
  Quaternion getIkRotation(IkGoal goal) const;
  float getIkPositionWeight(IkGoal goal) const;
  float getIkRotationWeight(IkGoal goal) const;
  // What the renderer reads after the IK pass.
  const IkGoals& ikGoals(int layer) const;

  // Root motion of the last animation step, in world space; rotation = deltaRotation × rotation.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const;

  // Whether the last pose pass found the model in view (and so posed it).
  bool poseShown() const { return shown_; }

  // Engine side: the AnimationSystem's passes, in this order, once per frame.
  void advance(float dt);
  void posePass(const ViewCone& view);
  void rootMotionPass();
  void ikPass();
  void finishFrame();
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  friend class AnimatorLayer;
  friend class AnimatorPose;
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
    float dampVelocity = 0;
  };

  void build(const AnimatorController* asset);
  Parameter* parameter(AnimatorParameterKey key, int typeMask, const char* use);
  const Parameter* parameter(AnimatorParameterKey key, int typeMask, const char* use) const;
  int indexOf(AnimatorParameterKey key) const;
  AnimatorLayer* layerAt(int layer, const char* use);
  const AnimatorLayer* layerAt(int layer, const char* use) const;
  void warnOnce(std::string key, const std::string& text) const;
  void sendEvent(const ClipEvent& event);
  float drivenValue(const DrivenValue& v) const;
  IkGoals& currentIk();
  // Calls `hook` on the components listed in `found` that are active and enabled; true if any.
  template <class Hook, class Call>
  bool callComponentHooks(const std::vector<uint32_t>& found, Hook Hooks::*hook, Call&& call);
  void refreshHookComponents();

  // What the passes after advance() read, together at the front.
  bool inAnimation_ = false;  // play() requests queue while set
  bool hasIkLayer_ = false;
  bool hasMoveHooks_ = false;
  bool pendingPlays_ = false;  // a play() queued during the animation pass
  // Indices into the object's components of those with root-motion or IK hooks, found again
  // only when the object's components change.
  uint64_t hookComponentsVersion_ = ~uint64_t{0};
  std::vector<uint32_t> rootMotionComponents_;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
  const AnimatorController* built_ = nullptr;
  std::vector<AnimatorLayer> layers_;
  std::vector<Parameter> parameters_;
  float lastDeltaTime_ = 0;
  int ikLayer_ = 0;
  bool stale_ = false;  // disabled since the last build
  uint64_t creationOrder_ = 0;
  AnimationSystem* system_ = nullptr;
  std::vector<uint32_t> ikComponents_;
  AnimatorPose pose_;
  bool poseStale_ = true;  // the parts are bound again before the next pose
  bool shown_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace mc

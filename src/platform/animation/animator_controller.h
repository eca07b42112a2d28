#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animator_parameter_id.h"
#include "platform/core/arg.h"

namespace mc {

class StateHook;
struct StateHookType;
struct AnimationClip;

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct ConditionDef {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct TransitionDef {
  int to = -1;  // state index in the same layer
  std::vector<ConditionDef> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  float duration = 0;                // crossfade seconds; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only
};

// A root-motion value: a constant, or a float/int parameter times a scale, or a parameter read
// through a piecewise-linear curve of (parameter, value) points in increasing parameter order,
// held level beyond its first and last points (walk and run need not be proportional).
struct DrivenValue {
  float constant = 0;
  int parameter = -1;
  float scale = 1;
  std::vector<std::pair<float, float>> curve;

  float of(float parameterValue) const;
};

struct RootMotionDef {
  DrivenValue velocity[3];         // local space, m/s at playback rate 1
  DrivenValue angularVelocity[3];  // local Euler rates, deg/s at playback rate 1
  bool any = false;
};

struct ClipEvent {
  float time = 0;  // normalized, 0..1 within one play
  std::string method;
  Arg arg;
};

// A hook named in the file, with its fields already applied; each animator gets a copy.
struct StateHookDef {
  const StateHookType* type = nullptr;
  std::shared_ptr<const StateHook> prototype;
};

// A clip as a state plays it: its tracks' parts as indices into the controller's part list.
struct ClipUse {
  const AnimationClip* clip = nullptr;
  std::vector<int> parts;  // per track
  float at[2] = {0, 0};    // where it sits in a blend: [threshold] or [x, y]
};

// What a state shows: nothing, one clip, or a blend of clips by one or two float parameters
// (all played in step on the state's normalized time, so a blend keeps one phase).
struct StateMotion {
  static constexpr size_t kMaxClips = 8;
  std::vector<ClipUse> clips;
  int dimensions = 0;  // 0: one clip; 1 or 2: a blend by `parameters`
  int parameters[2] = {-1, -1};
  bool rootMotion = false;  // a clip carries the root's motion

  bool empty() const { return clips.empty(); }
};

// The weights of a state's clips for the current parameters; sums to 1 over motion.clips.
void blendWeights(const StateMotion& motion, const float* parameterValues, float* weights);

struct StateDef {
  std::string name;
  float length = 1;  // clip seconds
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;
  RootMotionDef rootMotion;
  std::vector<ClipEvent> events;  // sorted by time; the state's own and its clips'
  StateMotion motion;
  std::vector<StateHookDef> hooks;
  std::vector<TransitionDef> transitions;
};

struct LayerDef {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<bool> mask;  // by controller part; empty: the layer poses every part
  std::vector<StateDef> states;
  std::vector<TransitionDef> anyState;

  int stateIndex(std::string_view stateName) const;
};

// A two-bone limb for an IK goal: the joints are the upper and lower parts' origins and the end
// part's origin is the hand or foot (which need not be a child of the lower part).
struct LimbDef {
  int upper = -1, lower = -1, end = -1;  // controller parts; -1: the goal moves nothing
};

// The parts of the model that IK and look-at move.
struct AvatarDef {
  int head = -1;
  LimbDef limbs[4];  // by IkGoal
};

// One animator controller file, validated; shared by every animator that uses it.
struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;
  // Every part that a clip, a mask or the avatar names, each once; animators bind them to
  // their model's child objects.
  std::vector<std::string> parts;
  AvatarDef avatar;
  std::map<std::string, int, std::less<>> parameterIndex;
  std::vector<int> parameterById;  // index by AnimatorParameterId value, -1 where not ours

  int parameter(std::string_view parameterName) const;
  int parameter(AnimatorParameterId id) const {
    return id.value >= 0 && id.value < static_cast<int>(parameterById.size())
               ? parameterById[id.value]
               : -1;
  }
  // Adds a parameter under a name not used before.
  void addParameter(ParameterDef p);
  // The index of a part name, added when new.
  int part(const std::string& partName);
};

}  // namespace mc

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

struct StateDef {
  std::string name;
  float length = 1;  // clip seconds
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;
  RootMotionDef rootMotion;
  std::vector<ClipEvent> events;  // sorted by time
  std::vector<StateHookDef> hooks;
  std::vector<TransitionDef> transitions;
};

struct LayerDef {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<TransitionDef> anyState;

  int stateIndex(std::string_view stateName) const;
};

// One animator controller file, validated; shared by every animator that uses it.
struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;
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
};

}  // namespace mc

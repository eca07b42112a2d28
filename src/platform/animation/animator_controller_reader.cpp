/*
 * Builds an AnimatorController from parsed JSON, checking shapes, ranges and references on the
 * way. A problem is passed to error with the path of the faulty value and reading mostly carries
 * on, so one pass can report several; read then discards the result if failed() says so. Order
 * matters because references become indices: parameters come before layers, and a layer's state
 * names before its states' contents. The read methods share the controller under construction in
 * controller_, and masks, clips and the avatar all add to its one part list.
 */
#include "platform/animation/animator_controller_reader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_clip_library.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/core/field_codec.h"

namespace mc {

using json = nlohmann::json;

namespace {

const char* typeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  // Reached just for a value outside the enumerators; the switch has no default label.
  return "?";
}

struct ModeName {
  const char* name;
  ConditionMode mode;
};
// Spellings accepted in a condition's "mode". A new mode needs a row here and a place in modeFits
// and modesFor.
constexpr ModeName kModes[] = {
    {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    {"equals", ConditionMode::Equals},   {"notEquals", ConditionMode::NotEquals}};

// Says whether a condition mode makes sense for a parameter type. modesFor words the same rule for
// error messages, so the two must change together.
bool modeFits(ConditionMode mode, ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
      // Ints are defined by exclusion: a mode added to the enum would be accepted for them without
      // a change here.
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case ParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Trigger:
      return mode == ConditionMode::If;
  }
  return false;
}

const char* modesFor(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "greater or less";
    case ParameterType::Int:
      return "greater, less, equals or notEquals";
    case ParameterType::Bool:
      return "if or ifNot";
    case ParameterType::Trigger:
      return "if";
  }
  return "";
}

}  // namespace

// Returns the finished controller and gives up ownership of it, or returns null when the root is
// not an object or an error was recorded. Each call starts with a fresh controller.
std::unique_ptr<AnimatorController> AnimatorControllerReader::read(const json& d,
                                                                   std::string name) {
  controller_ = std::make_unique<AnimatorController>();
  controller_->name = std::move(name);
  if (!isObject(d, "(root)", "an animator controller")) return nullptr;
  allowKeys(d, "", {"parameters", "layers", "avatar"});
  if (const json* list = array(d, "parameters", ""))
    for (size_t i = 0; i < list->size(); ++i) readParameter((*list)[i], index("parameters", i));
  const json* layers = array(d, "layers", "");
  // This branch adds its message when "layers" is missing or is an empty array; a value of another
  // kind gets none from here.
  if (!layers || layers->empty()) {
    if (!d.contains("layers") || (layers && layers->empty()))
      error("layers", "expected an array of at least one layer");
  } else {
    for (size_t i = 0; i < layers->size(); ++i) readLayer((*layers)[i], index("layers", i));
  }
  // The avatar can add parts of its own, so it has to be read before the masks are stretched to
  // the final part count.
  if (d.contains("avatar")) readAvatar(d["avatar"], "avatar");
  // Masks were read before every clip's parts were known: parts named later are outside them.
  for (LayerDef& layer : controller_->layers)
    if (!layer.mask.empty()) layer.mask.resize(controller_->parts.size(), false);
  // Checked after everything has been read, so the entries left half filled by the methods below
  // do not leave this reader.
  if (failed()) return nullptr;
  return std::move(controller_);
}

// Turns a parameter name into its index, or reports it and returns -1. Callers must test for -1
// before indexing controller_->parameters. It finds what has been declared so far, which is why
// read handles the parameter list first.
int AnimatorControllerReader::parameterRef(const json& j, const std::string& path) {
  if (!j.is_string()) {
    error(path, "expected a parameter name, found " + codec::describe(j));
    return -1;
  }
  const int p = controller_->parameter(j.get<std::string>());
  if (p < 0) error(path, "expected a declared parameter, found " + codec::describe(j));
  return p;
}

void AnimatorControllerReader::readParameter(const json& j, const std::string& path) {
  if (!isObject(j, path, "a parameter")) return;
  allowKeys(j, path, {"name", "type", "default"});
  ParameterDef p;
  p.name = text(j, "name", path);
  const std::string type = text(j, "type", path);
  if (type == "float")
    p.type = ParameterType::Float;
  else if (type == "int")
    p.type = ParameterType::Int;
  else if (type == "bool")
    p.type = ParameterType::Bool;
  else if (type == "trigger")
    p.type = ParameterType::Trigger;
  else if (!type.empty())
    error(at(path, "type"), "expected float, int, bool or trigger, found \"" + type + "\"");
  // The type decides how the default is read and which field receives it, so it must be settled by
  // now. An unknown type has been reported and is treated as a float from here on.
  if (j.contains("default")) {
    const json& v = j["default"];
    const std::string where = at(path, "default");
    if (p.type == ParameterType::Float)
      p.defaultFloat = number(j, "default", path, 0);
    else if (p.type == ParameterType::Int)
      FieldCodec<int32_t>::load(v, p.defaultInt, *this, where);
    else if (p.type == ParameterType::Bool)
      FieldCodec<bool>::load(v, p.defaultBool, *this, where);
    else
      error(where, "expected no default for a trigger (triggers start unset)");
  }
  // A parameter without a name is dropped before it can take an index or an id.
  if (p.name.empty()) return;
  // Keeps the precondition of addParameter. A second parameter of the same name would take over
  // both lookup tables, while the first stayed in the list out of reach by name.
  if (controller_->parameterIndex.count(p.name))
    return error(at(path, "name"),
                 "expected a parameter name not used before, found \"" + p.name + "\"");
  controller_->addParameter(std::move(p));
}

void AnimatorControllerReader::readLayer(const json& j, const std::string& path) {
  if (!isObject(j, path, "a layer")) return;
  allowKeys(j, path, {"name", "weight", "ikPass", "mask", "defaultState", "states", "anyState"});
  // The layer joins the list before it is checked, and stays there even if faulty. The reference
  // stays valid because no other layer is added until this method returns.
  LayerDef& layer = controller_->layers.emplace_back();
  layer.name = text(j, "name", path);
  // The bound i + 1 stops short of the last entry, which is this layer itself.
  for (size_t i = 0; i + 1 < controller_->layers.size(); ++i)
    if (!layer.name.empty() && controller_->layers[i].name == layer.name)
      error(at(path, "name"),
            "expected a layer name not used before, found \"" + layer.name + "\"");
  layer.weight = number(j, "weight", path, 1);
  if (layer.weight < 0 || layer.weight > 1)
    error(at(path, "weight"), "expected a weight from 0 to 1");
  layer.ikPass = flag(j, "ikPass", path, false);
  if (const json* mask = array(j, "mask", path)) {
    // An empty mask means that the layer poses every part, so an empty list in the file would do
    // the opposite of what it seems to say.
    if (mask->empty()) error(at(path, "mask"), "expected at least one part name");
    for (size_t i = 0; i < mask->size(); ++i) {
      const json& name = (*mask)[i];
      if (!name.is_string() || name.get<std::string>().empty()) {
        error(index(at(path, "mask"), i), "expected a part name, found " + codec::describe(name));
        continue;
      }
      // part adds names it has not met, so a mask may name a part before any clip does.
      const auto part = static_cast<size_t>(controller_->part(name.get<std::string>()));
      // The mask grows just as far as needed: part 5 on an empty mask makes six entries, with 0 to
      // 4 false. read pads the rest.
      if (layer.mask.size() <= part) layer.mask.resize(part + 1, false);
      layer.mask[part] = true;
    }
  }
  const json* states = array(j, "states", path);
  if (!states || states->empty()) {
    if (!states)
      error(at(path, "states"), "expected an array of at least one state");
    else
      error(at(path, "states"), "expected at least one state");
    // Without states there is nothing for defaultState or the transitions to refer to.
    return;
  }
  // Names first, so transitions may point at states further down.
  for (size_t i = 0; i < states->size(); ++i) {
    const json& s = (*states)[i];
    // An entry is made even for a malformed state, so that states[i] matches element i of the
    // file. readState relies on this when it is given i.
    StateDef& state = layer.states.emplace_back();
    // Skipped without a message, since readState visits the same element again and checks it
    // there.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
    state.name = s["name"].get<std::string>();
    // stateIndex returns the first match, so any other index means the name was taken earlier: for
    // idle, walk, idle the third state gets 0 instead of 2.
    if (layer.stateIndex(state.name) != static_cast<int>(i))
      error(at(index(at(path, "states"), i), "name"),
            "expected a state name not used before in this layer, found \"" + state.name + "\"");
  }
  for (size_t i = 0; i < states->size(); ++i)
    readState((*states)[i], index(at(path, "states"), i), layer, i);
  // Without this key the default stays 0, the first state in the file.
  if (j.contains("defaultState")) {
    const std::string name = text(j, "defaultState", path);
    layer.defaultState = layer.stateIndex(name);
    // Index 0 is put back after an unknown name, so the field does not keep the -1 of the failed
    // lookup.
    if (!name.empty() && layer.defaultState < 0) {
      error(at(path, "defaultState"), "expected a state of this layer, found \"" + name + "\"");
      layer.defaultState = 0;
    }
  }
  readTransitions(j, "anyState", path, layer, true, layer.anyState);
}

// Fills layer.states[self], which readLayer has already created and named. The layer's state list
// must not grow during this call, because a reference into it is held throughout.
void AnimatorControllerReader::readState(const json& j, const std::string& path, LayerDef& layer,
                                         size_t self) {
  if (!isObject(j, path, "a state")) return;
  allowKeys(j, path,
            {"name", "length", "loop", "speed", "speedParam", "clip", "blend", "rootMotion",
             "events", "hooks", "transitions"});
  // The returned name is dropped, as readLayer has stored it; the call remains for the checking
  // that text does.
  text(j, "name", path);
  StateDef& state = layer.states[self];
  // Having both is reported, and the clip is then the one that is read.
  if (j.contains("clip") && j.contains("blend"))
    error(at(path, "blend"), "expected either a clip or a blend");
  if (j.contains("clip")) {
    ClipUse use;
    // A clip that fails to load is left out, so the clips kept in the motion have a non-null
    // pointer. The loop and the length below dereference it without a test.
    if (readClip(j["clip"], at(path, "clip"), use)) state.motion.clips.push_back(std::move(use));
  } else if (j.contains("blend")) {
    readBlend(j["blend"], at(path, "blend"), state.motion);
  }
  for (const ClipUse& use : state.motion.clips) {
    // One clip with root motion is enough to set the flag for a whole blend.
    state.motion.rootMotion = state.motion.rootMotion || !use.clip->rootMotion.empty();
    // Events are taken over from a single clip but not from blended ones. This assignment replaces
    // the list, so it must come before the state's own events are appended.
    if (state.motion.dimensions == 0) state.events = use.clip->events;
  }
  // A state without a length of its own lasts as long as its (first) clip.
  const float clipLength = state.motion.empty() ? 1.0f : state.motion.clips[0].clip->length;
  // An explicit length wins over the clip's. With neither, the state lasts 1 second.
  state.length = number(j, "length", path, clipLength);
  // Written as a negation so that a NaN, which fails every comparison, is refused as well.
  if (!(state.length > 0)) error(at(path, "length"), "expected a positive number of seconds");
  state.loop = flag(j, "loop", path, false);
  state.speed = number(j, "speed", path, 1);
  if (j.contains("speedParam")) {
    state.speedParameter = parameterRef(j["speedParam"], at(path, "speedParam"));
    // The -1 of a failed lookup has been reported already and must not be used as an index.
    if (state.speedParameter >= 0 &&
        controller_->parameters[state.speedParameter].type != ParameterType::Float)
      error(at(path, "speedParam"), "expected a float parameter");
  }
  if (j.contains("rootMotion"))
    readRootMotion(j["rootMotion"], at(path, "rootMotion"), state.rootMotion);
  // The state's own events go behind those copied from the clip; the sort below merges the two.
  if (const json* events = array(j, "events", path)) {
    for (size_t i = 0; i < events->size(); ++i)
      readEvent((*events)[i], index(at(path, "events"), i), state.events.emplace_back());
  }
  if (!state.events.empty()) {
    // The sort is stable, so at equal times the clip's events stay ahead of the state's own. A
    // clip event at 0.5 with own events at 0.2 and 0.5 ends up as own 0.2, clip 0.5, own 0.5.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  if (const json* hooks = array(j, "hooks", path))
    for (size_t i = 0; i < hooks->size(); ++i)
      readHook((*hooks)[i], index(at(path, "hooks"), i), state);
  readTransitions(j, "transitions", path, layer, false, state.transitions);
}

// Returns true when out has a clip and a part index for each of its tracks. After false an error
// has been reported and the caller should drop out.
bool AnimatorControllerReader::readClip(const json& j, const std::string& path, ClipUse& out) {
  if (!j.is_string() || j.get<std::string>().empty()) {
    error(path, "expected a clip name, found " + codec::describe(j));
    return false;
  }
  // ClipUse holds a plain pointer, so the controller does not keep the clip alive by itself.
  out.clip = AnimationClipLibrary::of(world()).get(j.get<std::string>(), this);
  if (!out.clip) {
    error(path, "expected a loadable animation clip, found " + codec::describe(j));
    return false;
  }
  // parts runs parallel to the clip's tracks: parts[k] belongs to tracks[k]. New names extend the
  // controller's part list, which can leave masks read earlier too short.
  for (const ClipTrack& track : out.clip->tracks)
    out.parts.push_back(controller_->part(track.part));
  return true;
}

void AnimatorControllerReader::readBlend(const json& j, const std::string& path, StateMotion& out) {
  if (!isObject(j, path, "a blend {\"param\" or \"params\", \"clips\"}")) return;
  allowKeys(j, path, {"param", "params", "clips"});
  // Gives -1 both for an unknown name and for a parameter of the wrong type, so a blend parameter
  // is either a float or unset.
  auto floatParameter = [&](const json& name, const std::string& p) {
    const int index = parameterRef(name, p);
    if (index >= 0 && controller_->parameters[index].type != ParameterType::Float) {
      error(p, "expected a float parameter");
      return -1;
    }
    return index;
  };
  // The two tests are equal when both keys are present or both are missing, and either case is
  // refused.
  if (j.contains("param") == j.contains("params"))
    return error(path, "expected \"param\" (by one parameter) or \"params\" (by two)");
  if (j.contains("param")) {
    // dimensions must be set before the clips are read, because it decides whether "at" is a
    // threshold or a point.
    out.dimensions = 1;
    out.parameters[0] = floatParameter(j["param"], at(path, "param"));
  } else {
    const json& params = j["params"];
    if (!params.is_array() || params.size() != 2)
      return error(at(path, "params"),
                   "expected two parameter names, found " + codec::describe(params));
    out.dimensions = 2;
    for (size_t i = 0; i < 2; ++i)
      out.parameters[i] = floatParameter(params[i], index(at(path, "params"), i));
  }
  const json* clips = array(j, "clips", path);
  if (!clips || clips->empty() || clips->size() > StateMotion::kMaxClips)
    return error(at(path, "clips"), "expected 1 to " + std::to_string(StateMotion::kMaxClips) +
                                        " clips {\"clip\", \"at\"}");
  for (size_t i = 0; i < clips->size(); ++i) {
    const json& c = (*clips)[i];
    const std::string p = index(at(path, "clips"), i);
    if (!isObject(c, p, "a blended clip {\"clip\", \"at\"}")) continue;
    allowKeys(c, p, {"clip", "at"});
    ClipUse use;
    const std::string where = at(p, "at");
    // A missing position does not end the element: the clip is still read, so its own mistakes are
    // reported in the same pass.
    if (!c.contains("at")) {
      error(where, "expected where the clip sits in the blend (required)");
    } else if (out.dimensions == 1) {
      use.at[0] = number(c, "at", p, 0);
      // blendWeights walks the clips in order and takes the first threshold not below the value,
      // so it depends on this order. The comparison is with the last clip that was accepted; equal
      // thresholds are refused too.
      if (!out.clips.empty() && use.at[0] <= out.clips.back().at[0])
        error(where, "expected thresholds in increasing order");
    } else if (!codec::readFloats(c["at"], use.at, 2, 2)) {
      error(where, "expected a point [x, y], found " + codec::describe(c["at"]));
    }
    if (!c.contains("clip")) {
      error(at(p, "clip"), "expected a clip name (required)");
      continue;
    }
    // The position is stored in use before the move, and a clip that cannot be loaded takes its
    // position with it.
    if (readClip(c["clip"], at(p, "clip"), use)) out.clips.push_back(std::move(use));
  }
}

// All keys are optional. What is missing keeps the index -1, which for a limb means that its goal
// moves nothing.
void AnimatorControllerReader::readAvatar(const json& j, const std::string& path) {
  if (!isObject(j, path, "an avatar {\"head\", \"leftHand\", ...}")) return;
  allowKeys(j, path, {"head", "leftFoot", "rightFoot", "leftHand", "rightHand"});
  AvatarDef& avatar = controller_->avatar;
  if (j.contains("head")) {
    const std::string head = text(j, "head", path);
    if (!head.empty()) avatar.head = controller_->part(head);
  }
  // The position in this array becomes the index into AvatarDef::limbs, which goes by IkGoal, so
  // the order here must match that enum.
  const char* limbs[] = {"leftFoot", "rightFoot", "leftHand", "rightHand"};
  for (size_t l = 0; l < 4; ++l) {
    if (!j.contains(limbs[l])) continue;
    const json& v = j[limbs[l]];
    const std::string p = at(path, limbs[l]);
    // The size test comes first, so the three elements read below exist. One bad name rejects the
    // whole limb, and none of its parts are added.
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& n) {
          return n.is_string() && !n.get<std::string>().empty();
        })) {
      error(p, "expected three part names [upper, lower, end], found " + codec::describe(v));
      continue;
    }
    avatar.limbs[l] = {controller_->part(v[0].get<std::string>()),
                       controller_->part(v[1].get<std::string>()),
                       controller_->part(v[2].get<std::string>())};
  }
}

// Reads a state's own transitions or a layer's any-state ones. Targets are looked up in the given
// layer, so all of its state names must have been stored before this is called.
void AnimatorControllerReader::readTransitions(const json& j, const char* key,
                                               const std::string& path, const LayerDef& layer,
                                               bool anyState, std::vector<TransitionDef>& out) {
  const json* list = array(j, key, path);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& t = (*list)[i];
    const std::string p = index(at(path, key), i);
    if (!isObject(t, p, "a transition")) continue;
    // canTransitionToSelf is an allowed key just for any-state transitions.
    if (anyState)
      allowKeys(t, p,
                {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
    else
      allowKeys(t, p, {"to", "conditions", "hasExitTime", "exitTime", "duration"});
    // Conditions are read straight into this entry; the reference holds until the next round
    // appends another.
    TransitionDef& def = out.emplace_back();
    const std::string to = text(t, "to", p);
    def.to = layer.stateIndex(to);
    if (!to.empty() && def.to < 0)
      error(at(p, "to"), "expected a state of this layer, found \"" + to + "\"");
    if (const json* conditions = array(t, "conditions", p))
      for (size_t c = 0; c < conditions->size(); ++c)
        readCondition((*conditions)[c], index(at(p, "conditions"), c),
                      def.conditions.emplace_back());
    // Giving an exitTime implies hasExitTime unless the file sets the flag itself: {"to": "run",
    // "exitTime": 0.9} waits for 0.9, and adding "hasExitTime": false turns that off.
    def.hasExitTime = flag(t, "hasExitTime", p, t.contains("exitTime"));
    def.exitTime = number(t, "exitTime", p, 1);
    // There is no upper limit, so 2.5 is accepted.
    if (def.exitTime < 0) error(at(p, "exitTime"), "expected a normalized time of 0 or more");
    def.duration = number(t, "duration", p, 0);
    if (def.duration < 0) error(at(p, "duration"), "expected a crossfade of 0 seconds or more");
    def.canTransitionToSelf = flag(t, "canTransitionToSelf", p, false);
    // Without either the transition would fire on every frame.
    if (def.conditions.empty() && !def.hasExitTime) error(p, "expected conditions or an exit time");
  }
}

// Fills a condition that is already in its transition. An early return leaves it partly at its
// defaults, which is tolerable because the error makes read return null.
void AnimatorControllerReader::readCondition(const json& j, const std::string& path,
                                             ConditionDef& out) {
  if (!isObject(j, path, "a condition")) return;
  allowKeys(j, path, {"param", "mode", "threshold"});
  if (!j.contains("param")) return error(at(path, "param"), "expected a parameter name (required)");
  out.parameter = parameterRef(j["param"], at(path, "param"));
  const std::string mode = text(j, "mode", path);
  const ModeName* found = nullptr;
  for (const ModeName& m : kModes)
    if (mode == m.name) found = &m;
  if (!found) {
    // An empty mode gets no message of its own here.
    if (!mode.empty())
      error(at(path, "mode"),
            "expected if, ifNot, greater, less, equals or notEquals, found \"" + mode + "\"");
    return;
  }
  out.mode = found->mode;
  const bool needsThreshold = out.mode != ConditionMode::If && out.mode != ConditionMode::IfNot;
  // If and ifNot test a parameter by itself; the other modes compare it with a number, and a
  // silent 0 would hide a forgotten threshold.
  if (needsThreshold && !j.contains("threshold"))
    error(at(path, "threshold"), "expected a number (required for mode " + mode + ")");
  out.threshold = number(j, "threshold", path, 0);
  // The checks below need the parameter's type, which an unresolved name does not have.
  if (out.parameter < 0) return;
  const ParameterType type = controller_->parameters[out.parameter].type;
  if (!modeFits(out.mode, type))
    return error(at(path, "mode"), std::string("expected ") + modesFor(type) + " for " +
                                       typeName(type) + " parameter, found \"" + mode + "\"");
  // Thresholds are stored as floats for all types, so the fraction has to be ruled out here: 3
  // passes, while 2.5 differs from its floor of 2 and is refused.
  if (type == ParameterType::Int && std::floor(out.threshold) != out.threshold)
    error(at(path, "threshold"), "expected a whole number for an int parameter");
}

void AnimatorControllerReader::readRootMotion(const json& j, const std::string& path,
                                              RootMotionDef& out) {
  if (!isObject(j, path, "a root motion description")) return;
  allowKeys(j, path, {"velocity", "angularVelocity"});
  // Shared by both vectors. Axes not named in the file keep a constant of 0 and no parameter.
  auto axes = [&](const char* key, DrivenValue* values) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    const std::string p = at(path, key);
    if (!isObject(v, p, "an object with x, y and z")) return;
    allowKeys(v, p, {"x", "y", "z"});
    const char* names[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a)
      if (v.contains(names[a])) {
        readDriven(v[names[a]], at(p, names[a]), values[a]);
        // Set by the presence of an axis and not by its value, so {"velocity": {"z": 0}} also
        // counts as a description of root motion.
        out.any = true;
      }
  };
  axes("velocity", out.velocity);
  axes("angularVelocity", out.angularVelocity);
}

// Appends points to out, which should start empty. Unlike most lists here it stops at the first
// bad point, since later points are checked against the last good one.
void AnimatorControllerReader::readCurve(const json& j, const std::string& path,
                                         std::vector<std::pair<float, float>>& out) {
  if (!j.is_array() || j.empty())
    return error(path,
                 "expected an array of [parameter, value] points, found " + codec::describe(j));
  for (size_t i = 0; i < j.size(); ++i) {
    float point[2];
    // Finiteness is tested before the order: a NaN would pass the order check below, as its
    // comparison is false.
    if (!codec::readFloats(j[i], point, 2, 2) || !std::isfinite(point[0]) ||
        !std::isfinite(point[1]))
      return error(index(path, i), "expected a point [parameter, value] of two finite numbers");
    // DrivenValue::of searches the segments from front to back and relies on this order. Points at
    // 0, 2, 2 fail on the third.
    if (!out.empty() && point[0] <= out.back().first)
      return error(index(path, i), "expected points in increasing parameter order");
    out.emplace_back(point[0], point[1]);
  }
}

// Accepts a plain number, or an object that names a parameter with an optional scale or curve. A
// number leaves parameter at -1, which marks the value as constant.
void AnimatorControllerReader::readDriven(const json& j, const std::string& path,
                                          DrivenValue& out) {
  if (j.is_number()) {
    out.constant = j.get<float>();
    // Checked after the conversion, because a number that fits a double may be too large for a
    // float.
    if (!std::isfinite(out.constant)) error(path, "expected a finite number");
    return;
  }
  if (!j.is_object())
    return error(path, "expected a number or {\"param\", \"scale\"}, found " + codec::describe(j));
  allowKeys(j, path, {"param", "scale", "curve"});
  if (!j.contains("param")) return error(at(path, "param"), "expected a parameter name (required)");
  out.parameter = parameterRef(j["param"], at(path, "param"));
  out.scale = number(j, "scale", path, 1);
  if (j.contains("curve")) {
    // DrivenValue::of ignores the scale once there is a curve, so giving both would silently lose
    // one.
    if (j.contains("scale")) error(at(path, "scale"), "expected either a scale or a curve");
    readCurve(j["curve"], at(path, "curve"), out.curve);
  }
  if (out.parameter >= 0) {
    const ParameterType type = controller_->parameters[out.parameter].type;
    // Ints are allowed here, unlike for speedParam and blend parameters, which must be floats.
    if (type != ParameterType::Float && type != ParameterType::Int)
      error(at(path, "param"), "expected a float or int parameter");
  }
}

// Fills an event that readState has already appended, and leaves the sorting to it.
void AnimatorControllerReader::readEvent(const json& j, const std::string& path, ClipEvent& out) {
  if (!isObject(j, path, "a clip event")) return;
  allowKeys(j, path, {"time", "method", "arg"});
  if (!j.contains("time")) error(at(path, "time"), "expected a normalized time (required)");
  out.time = number(j, "time", path, 0);
  // Both ends are valid: 0 is the start of a play and 1 its end.
  if (out.time < 0 || out.time > 1)
    error(at(path, "time"), "expected a normalized time from 0 to 1");
  out.method = text(j, "method", path);
  if (j.contains("arg")) eventArg(j["arg"], at(path, "arg"), out.arg);
}

// Accepts a bare class name or an object with "type" and "fields". The hook is appended to the
// state once its type is found, even if one of its fields was refused.
void AnimatorControllerReader::readHook(const json& j, const std::string& path, StateDef& state) {
  std::string typeName;
  const json* fields = nullptr;
  std::string typePath = path;
  if (j.is_string()) {
    typeName = j.get<std::string>();
  } else if (j.is_object()) {
    allowKeys(j, path, {"type", "fields"});
    typeName = text(j, "type", path);
    // In the object form an unknown class is reported at the "type" key instead of at the whole
    // hook.
    typePath = at(path, "type");
    if (j.contains("fields")) {
      fields = &j["fields"];
      // Dropping unusable fields, instead of returning, lets the class name still be checked.
      if (!isObject(*fields, at(path, "fields"), "an object of hook fields")) fields = nullptr;
    }
  } else {
    return error(
        path, "expected a hook class name or {\"type\", \"fields\"}, found " + codec::describe(j));
  }
  if (typeName.empty()) return;
  const StateHookType* type = StateHookRegistry::instance().find(typeName);
  if (!type)
    return error(typePath, "expected the name of a state hook class, found \"" + typeName + "\"");
  // The prototype stays writable and solely owned while its fields are loaded; it becomes shared
  // and const when it is stored below.
  std::unique_ptr<StateHook> prototype = type->create();
  if (fields)
    for (auto& [name, value] : fields->items()) {
      const std::string p = at(at(path, "fields"), name.c_str());
      // Fields that the file leaves out keep whatever create gave them. An unknown name is
      // reported and the loop goes on to the next.
      if (const StateHookField* f = type->field(name))
        f->load(*prototype, value, *this, p);
      else
        error(p, "expected a field of " + typeName);
    }
  state.hooks.push_back({type, std::shared_ptr<const StateHook>(std::move(prototype))});
}

}  // namespace mc

/*
 * Checks that controller JSON either becomes an AnimatorController or is refused with messages
 * that name the file, the path and what was expected. The first test feeds a table of broken
 * descriptions through ControllerFiles::read, many of them built by withState from small
 * fragments. The second reads one well-formed text and follows names to their indices. The last
 * goes through AnimatorLibrary and the fixture files, judging by the returned pointers and the
 * world's log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator_controller_reader.h"
#include "platform/animation/animator_library.h"
#include "platform/animation/state_hook_registry.h"

namespace mc::test {
namespace {

// Registered below under its own name, so a state's hooks entry can name it and have its field
// filled from the file.
class LimitHook : public StateHook {
  MC_STATE_HOOK(LimitHook)
 public:
  float limit = 0;
};

// Ties the JSON field name limit to the member. A name not listed here is refused, as the table's
// bogus field shows, and the float member makes the text "x" fail with a request for a number.
MC_REGISTER_STATE_HOOK(LimitHook) {
  h.field("limit", &LimitHook::limit);
}

class ControllerFiles : public AnimationTest {
 protected:
  // Reads under the fixed name c.json, which starts each message the table looks for, and copies
  // the messages out because the reader is gone when the call returns. Each call replaces errors.
  // Text that isn't valid JSON throws in parse and never reaches the reader, so such files are
  // tested through the library instead.
  std::unique_ptr<AnimatorController> read(const std::string& text) {
    AnimatorControllerReader reader(*world, "c.json");
    auto controller = reader.read(nlohmann::json::parse(text), "c");
    errors = reader.errors();
    return controller;
  }
  std::vector<std::string> errors;
};

// One way a description can be wrong. Messages are compared from their start, so an expectation
// may stop early and leave out the value found or a list of keys.
struct BadCase {
  const char* description;
  // Object keys are joined by dots and array positions stand in brackets from 0, as in
  // layers[0].states[0].length; a fault in the whole document has (root) as its path.
  const char* path;
  const char* expected;  // start of the message
};

// One state layer, and a layer whose first state carries `state` fields.
std::string withState(const std::string& state, const std::string& parameters = "") {
  // Both arguments are pasted in as they are, so state must be key-value pairs without braces, and
  // parameters a list of objects without brackets. For example, "length": -1 gives {"name": "S",
  // "length": -1}, whose path is layers[0].states[0].length. State T is a real target for
  // transitions, so a case about conditions or durations doesn't also fail on its target.
  return R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [
      {"name": "S", )" +
         state + R"(}, {"name": "T"}]}]})";
}
// One parameter of each type, so a case can pair a condition mode, a blend or a motion with the
// wrong type. X and Z aren't among them, and cases use these as undeclared names.
const char* kParams = R"({"name": "F", "type": "float"}, {"name": "B", "type": "bool"},
    {"name": "I", "type": "int"}, {"name": "G", "type": "trigger"})";

TEST_F(ControllerFiles, RejectMalformedDescriptionsWithTheirPath) {
  const std::string p = kParams;
  // Pairs of JSON text and the error it must cause. A case about how a parameter is used passes p,
  // since without it the name itself would be undeclared and another message would come up. The
  // any-state case relies on just that: its text declares no G.
  const std::vector<std::pair<std::string, BadCase>> cases = {
      {"[]", {"not an object", "(root)", "expected an animator controller"}},
      {"{}", {"no layers", "layers", "expected an array of at least one layer"}},
      {R"({"layers": [], "extra": 1})",
       {"unknown key", "extra", "expected one of parameters, layers"}},
      {R"({"parameters": [{"name": "A", "type": "double"}], "layers": []})",
       {"parameter type", "parameters[0].type", "expected float, int, bool or trigger"}},
      {R"({"parameters": [{"name": "A", "type": "int"}, {"name": "A", "type": "bool"}]})",
       {"duplicate parameter", "parameters[1].name", "expected a parameter name not used before"}},
      {R"({"parameters": [{"name": "A", "type": "trigger", "default": true}]})",
       {"trigger default", "parameters[0].default", "expected no default for a trigger"}},
      {R"({"parameters": [{"name": "A", "type": "int", "default": 1.5}]})",
       {"int default", "parameters[0].default", "expected a 32-bit integer"}},
      {R"({"layers": [{"name": "Base"}]})",
       {"layer without states", "layers[0].states", "expected an array of at least one state"}},
      {R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "S"}]}]})",
       {"layer weight", "layers[0].weight", "expected a weight from 0 to 1"}},
      {R"({"layers": [{"name": "Base", "defaultState": "Q", "states": [{"name": "S"}]}]})",
       {"default state", "layers[0].defaultState", "expected a state of this layer, found \"Q\""}},
      {R"({"layers": [{"name": "Base", "states": [{"name": "S"}, {"name": "S"}]}]})",
       {"duplicate state", "layers[0].states[1].name", "expected a state name not used before"}},
      {withState(R"("length": -1)"),
       {"clip length", "layers[0].states[0].length", "expected a positive number of seconds"}},
      {withState(R"("length": "1")"),
       {"length as text", "layers[0].states[0].length", "expected a finite number"}},
      {withState(R"("speedParam": "Z")", p),
       {"speed parameter", "layers[0].states[0].speedParam", "expected a declared parameter"}},
      {withState(R"("transitions": [{"to": "Nowhere", "exitTime": 1}])"),
       {"target state", "layers[0].states[0].transitions[0].to",
        "expected a state of this layer, found \"Nowhere\""}},
      {withState(R"("transitions": [{"to": "T"}])"),
       {"always-true transition", "layers[0].states[0].transitions[0]",
        "expected conditions or an exit time"}},
      {withState(R"("transitions": [{"to": "T", "exitTime": 1, "canTransitionToSelf": true}])"),
       {"self flag on a state transition", "layers[0].states[0].transitions[0].canTransitionToSelf",
        "expected one of to, conditions, hasExitTime, exitTime, duration"}},
      {withState(R"("transitions": [{"to": "T", "exitTime": 1, "duration": -0.1}])"),
       {"negative crossfade", "layers[0].states[0].transitions[0].duration",
        "expected a crossfade of 0 seconds or more"}},
      {withState(R"("transitions": [{"to": "T", "conditions": [{"param": "X", "mode": "if"}]}])",
                 p),
       {"unknown parameter", "layers[0].states[0].transitions[0].conditions[0].param",
        "expected a declared parameter, found \"X\""}},
      {withState(R"("transitions": [{"to": "T", "conditions": [{"param": "F", "mode": "if"}]}])",
                 p),
       {"mode for a float", "layers[0].states[0].transitions[0].conditions[0].mode",
        "expected greater or less for float parameter"}},
      {withState(R"("transitions": [{"to": "T", "conditions": [{"param": "G", "mode": "ifNot"}]}])",
                 p),
       {"mode for a trigger", "layers[0].states[0].transitions[0].conditions[0].mode",
        "expected if for trigger parameter"}},
      {withState(
           R"("transitions": [{"to": "T", "conditions": [{"param": "F", "mode": "greater"}]}])", p),
       {"missing threshold", "layers[0].states[0].transitions[0].conditions[0].threshold",
        "expected a number (required for mode greater)"}},
      {withState(
           R"("transitions": [{"to": "T", "conditions": [{"param": "I", "mode": "equals", "threshold": 1.5}]}])",
           p),
       {"fractional int threshold", "layers[0].states[0].transitions[0].conditions[0].threshold",
        "expected a whole number for an int parameter"}},
      {withState(R"("rootMotion": {"velocity": {"z": {"param": "B"}}})", p),
       {"bool drives motion", "layers[0].states[0].rootMotion.velocity.z.param",
        "expected a float or int parameter"}},
      {withState(
           R"("rootMotion": {"velocity": {"z": {"param": "F", "curve": [[1, 2], [0.5, 3]]}}})", p),
       {"curve out of order", "layers[0].states[0].rootMotion.velocity.z.curve[1]",
        "expected points in increasing parameter order"}},
      {withState(R"("rootMotion": {"velocity": {"z": {"param": "F", "curve": [[0, 1, 2]]}}})", p),
       {"curve point", "layers[0].states[0].rootMotion.velocity.z.curve[0]",
        "expected a point [parameter, value] of two finite numbers"}},
      {withState(R"("rootMotion": {"velocity": {"z": {"param": "F", "curve": []}}})", p),
       {"empty curve", "layers[0].states[0].rootMotion.velocity.z.curve",
        "expected an array of [parameter, value] points"}},
      {withState(
           R"("rootMotion": {"velocity": {"z": {"param": "F", "scale": 2, "curve": [[0, 1]]}}})",
           p),
       {"scale and curve", "layers[0].states[0].rootMotion.velocity.z.scale",
        "expected either a scale or a curve"}},
      {withState(R"("rootMotion": {"velocity": {"w": 1}})"),
       {"unknown axis", "layers[0].states[0].rootMotion.velocity.w", "expected one of x, y, z"}},
      {withState(R"("events": [{"time": 1.5, "method": "M"}])"),
       {"event time", "layers[0].states[0].events[0].time",
        "expected a normalized time from 0 to 1"}},
      {withState(R"("events": [{"time": 0.5, "method": "M", "arg": [1]}])"),
       {"event argument", "layers[0].states[0].events[0].arg",
        "expected true, false, a number or a text"}},
      {withState(R"("clip": "no_such_clip")"),
       {"missing clip", "layers[0].states[0].clip", "expected a loadable animation clip"}},
      {withState(R"("clip": "hold_a", "blend": {"param": "F", "clips": []})", p),
       {"clip and blend", "layers[0].states[0].blend", "expected either a clip or a blend"}},
      {withState(R"("blend": {"param": "B", "clips": [{"clip": "hold_a", "at": 0}]})", p),
       {"blend by a bool", "layers[0].states[0].blend.param", "expected a float parameter"}},
      {withState(R"("blend": {"param": "F", "clips": [{"clip": "hold_a", "at": 1},
                   {"clip": "hold_b", "at": 0}]})",
                 p),
       {"blend thresholds", "layers[0].states[0].blend.clips[1].at",
        "expected thresholds in increasing order"}},
      {withState(R"("blend": {"params": ["F"], "clips": [{"clip": "hold_a", "at": [0, 0]}]})", p),
       {"one of two parameters", "layers[0].states[0].blend.params",
        "expected two parameter names"}},
      {R"({"layers": [{"name": "Base", "mask": [], "states": [{"name": "S"}]}]})",
       {"empty mask", "layers[0].mask", "expected at least one part name"}},
      {R"({"avatar": {"leftHand": ["Arm", "Hand"]}, "layers": [{"name": "Base", "states": [{"name": "S"}]}]})",
       {"two-part limb", "avatar.leftHand", "expected three part names [upper, lower, end]"}},
      {withState(R"("hooks": ["Nope"])"),
       {"unknown hook", "layers[0].states[0].hooks[0]",
        "expected the name of a state hook class, found \"Nope\""}},
      {withState(R"("hooks": [{"type": "LimitHook", "fields": {"bogus": 1}}])"),
       {"unknown hook field", "layers[0].states[0].hooks[0].fields.bogus",
        "expected a field of LimitHook"}},
      {withState(R"("hooks": [{"type": "LimitHook", "fields": {"limit": "x"}}])"),
       {"hook field type", "layers[0].states[0].hooks[0].fields.limit", "expected a number"}},
      {R"({"layers": [{"name": "Base", "states": [{"name": "S"}],
           "anyState": [{"to": "S", "conditions": [{"param": "G", "mode": "if"}]}]}]})",
       {"any-state parameter", "layers[0].anyState[0].conditions[0].param",
        "expected a declared parameter"}},
  };
  for (const auto& [text, c] : cases) {
    SCOPED_TRACE(c.description);
    // One bad entry is enough to lose the whole controller; no partial result comes back.
    EXPECT_EQ(read(text), nullptr);
    const std::string start = std::string("c.json: ") + c.path + ": " + c.expected;
    bool found = false;
    // rfind with position 0 matches only at the start of a message, so this is a prefix test. Any
    // message may match, not just the first, as a text can break several rules: the duplicate
    // parameter case also lacks layers, which the {} case shows to be an error by itself.
    for (const std::string& e : errors) found = found || e.rfind(start, 0) == 0;
    EXPECT_TRUE(found) << "wanted: " << start << "\ngot: " << ::testing::PrintToString(errors);
  }
}

TEST_F(ControllerFiles, ReadAWellFormedController) {
  // defaultState names Late before the states are listed, and Early points to Late further down.
  // Events are written out of time order and hasExitTime is left out, so the checks below see what
  // the reader works out, not just what it copies.
  auto c = read(R"({
    "parameters": [{"name": "F", "type": "float", "default": 0.5}, {"name": "G", "type": "trigger"}],
    "layers": [{"name": "Base", "ikPass": true, "defaultState": "Late", "states": [
      {"name": "Early", "events": [{"time": 0.75, "method": "B"}, {"time": 0.25, "method": "A", "arg": 2}],
       "hooks": [{"type": "LimitHook", "fields": {"limit": 0.4}}],
       "transitions": [{"to": "Late", "exitTime": 0.9, "duration": 0.2}]},
      {"name": "Late", "loop": true, "rootMotion": {"velocity": {"z": {"param": "F", "scale": 3}}}}],
     "anyState": [{"to": "Early", "conditions": [{"param": "G", "mode": "if"}], "canTransitionToSelf": true}]}]})");
  ASSERT_NE(c, nullptr) << ::testing::PrintToString(errors);
  const LayerDef& base = c->layers[0];
  // Late is the second state, so its name becomes index 1.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_TRUE(base.ikPass);
  EXPECT_FLOAT_EQ(c->parameters[c->parameter("F")].defaultFloat, 0.5f);
  const StateDef& early = base.states[0];
  EXPECT_EQ(early.transitions[0].to, 1);          // a state further down the list
  EXPECT_TRUE(early.transitions[0].hasExitTime);  // implied by the exit time
  EXPECT_EQ(early.events[0].method, "A");         // sorted by time
  // std::get throws if the variant holds another type, so this also proves that 2 was kept as an
  // int and not as a float.
  EXPECT_EQ(std::get<int>(early.events[0].arg), 2);
  // static_cast doesn't check the type; it is right here because the file names LimitHook for this
  // hook.
  EXPECT_FLOAT_EQ(static_cast<const LimitHook&>(*early.hooks[0].prototype).limit, 0.4f);
  // velocity is indexed by axis, so 2 is z, and it holds the parameter's index rather than its
  // name.
  EXPECT_EQ(base.states[1].rootMotion.velocity[2].parameter, c->parameter("F"));
  EXPECT_TRUE(base.anyState[0].canTransitionToSelf);
}

TEST_F(ControllerFiles, LibraryReportsUnreadableFilesAndCaches) {
  AnimatorLibrary& library = AnimatorLibrary::of(*world);
  const AnimatorController* machine = library.get("machine");
  ASSERT_NE(machine, nullptr);
  // The same pointer shows that the second request got the controller already read.
  EXPECT_EQ(library.get("machine"), machine);
  // The macro must expand to a string literal, as it is joined to the next one at compile time.
  // Library messages carry this longer path, unlike the bare c.json above.
  const std::string dir = MECHCITY_TEST_DATA "/animators/";
  EXPECT_EQ(library.get("missing"), nullptr);
  EXPECT_EQ(library.get("broken"), nullptr);
  // This would lead back to the machine file that loads above, yet it is refused as a name, which
  // gives the one message counted at the end.
  EXPECT_EQ(library.get("../animators/machine"), nullptr);
  EXPECT_EQ(library.get("missing"), nullptr);  // reported again, read once
  EXPECT_EQ(world->log().count(dir + "missing.json: (file): expected a readable JSON file"), 2);
  // logged() looks for a part of a line, so any detail that follows these words doesn't matter
  // here.
  EXPECT_EQ(logged(dir + "broken.json: (file): expected valid JSON"), 1);
  EXPECT_EQ(logged("expected an animator controller name"), 1);
}

}  // namespace
}  // namespace mc::test

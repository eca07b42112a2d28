/*
 * Registers the script's core commands and the forms of `expect`. Each handler checks its words
 * first, then acts on the world through the Runner and returns an exit code; anything but kExitOk
 * ends the run. Commands that take time hand over to the Runner's frame loop, and the others
 * finish between frames. `expect` offers its words to one form after another until one answers
 * with a code.
 */
#include <cmath>
#include <optional>

#include "app/field_expectation.h"
#include "app/field_target.h"
#include "app/runner.h"
#include "platform/audio/audio_system.h"
#include "platform/core/field_codec.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// Script times: finite, 0 or more, and at most kMaxScriptSeconds (a longer wait is a typo, and
// its frame count would overflow).
bool toSeconds(const std::string& text, double& out) {
  float f = 0;
  // `out` is written only on success, so callers must not use it after false.
  if (!codec::parseFloat(text, f) || f < 0 || f > Runner::kMaxScriptSeconds) return false;
  out = f;
  return true;
}

bool toInt(const std::string& text, int& out) {
  return codec::parseInt(text, out);
}

// The forms of `expect`, each answering the command's exit code, or nothing when the words are
// not its form.

// expect log / no-log / log-count / sound-count.
std::optional<int> expectLogged(Runner& runner, const ScriptCommand& c) {
  // w[1] can be read without a check because the expect command turns away anything shorter than
  // two words.
  const auto& w = c.words;
  World& world = runner.world();
  const Log& log = world.log();
  auto lastLines = [&] {
    std::string s;
    const auto& lines = log.lines();
    // The size is tested before subtracting because it is unsigned: 8 lines start at index 3,
    // while 3 lines start at 0 instead of wrapping to a huge index.
    for (size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i)
      s += "\n    " + lines[i].text;
    return s.empty() ? std::string(" (no log lines)") : "; last lines:" + s;
  };
  if (w[1] == "log" && w.size() == 3)
    return log.contains(w[2]) ? kExitOk : runner.fail(c, "not seen" + lastLines());
  if (w[1] == "no-log" && w.size() == 3)
    return !log.contains(w[2])
               ? kExitOk
               : runner.fail(c, "seen " + std::to_string(log.count(w[2])) + " times");
  if (w[1] == "log-count" && w.size() == 5 && w[3] == "==") {
    int n = 0;
    if (!toInt(w[4], n)) return runner.bad(c, "expected a count");
    int seen = log.count(w[2]);
    return seen == n ? kExitOk : runner.fail(c, "seen " + std::to_string(seen) + " times");
  }
  if (w[1] == "sound-count" && w.size() == 5 && w[3] == "==") {
    int n = 0;
    if (!toInt(w[4], n)) return runner.bad(c, "expected a count");
    int seen = 0;
    // Stop events name a clip too, but they are not plays, so they are left out of the count.
    for (const AudioEvent& e : AudioSystem::of(world).events())
      if (e.clip == w[2] && e.kind != AudioEvent::Kind::Stop) ++seen;
    return seen == n ? kExitOk : runner.fail(c, "played " + std::to_string(seen) + " times");
  }
  // No value means "not my form" and lets the next form try; a known form with a wrong number has
  // already returned bad input above.
  return std::nullopt;
}

// expect scene / scene-index / timescale / pref.
std::optional<int> expectWorldState(Runner& runner, const ScriptCommand& c) {
  const auto& w = c.words;
  World& world = runner.world();
  if (w[1] == "scene" && w.size() == 3) {
    const std::string& now = world.scenes().activeScene().name;
    return now == w[2] ? kExitOk : runner.fail(c, "the scene is " + now);
  }
  if (w[1] == "scene-index" && w.size() == 3) {
    int n = 0;
    if (!toInt(w[2], n)) return runner.bad(c, "expected a build index");
    int now = world.scenes().activeScene().buildIndex;
    return now == n ? kExitOk : runner.fail(c, "the build index is " + std::to_string(now));
  }
  if (w[1] == "timescale" && w.size() == 3) {
    float v = 0;
    if (!codec::parseFloat(w[2], v)) return runner.bad(c, "expected a time scale");
    float now = world.time().timeScale;
    return codec::floatsEqual(now, v)
               ? kExitOk
               : runner.fail(c, "the time scale is " + codec::formatFloat(now));
  }
  if (w[1] == "pref" && w.size() == 5 && w[3] == "==") {
    int n = 0;
    if (!toInt(w[4], n)) return runner.bad(c, "expected an integer");
    int now = world.prefs().getInt(w[2]);
    return now == n ? kExitOk : runner.fail(c, "the value is " + std::to_string(now));
  }
  return std::nullopt;
}

// expect PATH active|inactive, expect TYPE.FIELD active|inactive.
std::optional<int> expectActivation(Runner& runner, const ScriptCommand& c) {
  const auto& w = c.words;
  // The last word alone marks this form, so w[1] may be any object path, name or reference field.
  if (w.size() != 3 || (w[2] != "active" && w[2] != "inactive")) return std::nullopt;
  World& world = runner.world();
  const bool wantActive = w[2] == "active";
  const Object* o = nullptr;
  // The field reading comes first: a word whose type part is a registered component class is never
  // looked up as an object path.
  if (isFieldTarget(w[1])) {
    FieldTarget t;
    if (std::string why = resolveField(world, w[1], t); !why.empty()) return runner.fail(c, why);
    // Only a reference field leads to an object that can be active. Asking this of another field
    // is a mistake in the script, while a reference that is not set is a failed expectation.
    if (!t.field->isReference) return runner.bad(c, w[1] + " is not an object reference");
    o = t.field->referencedObject(t.component);
    if (!o) return runner.fail(c, w[1] + " is not set");
  } else {
    for (auto& obj : world.objects())
      if (!obj->destroying() && (obj->path() == w[1] || obj->name() == w[1])) o = obj.get();
    if (!o) return runner.fail(c, "no object " + w[1]);
  }
  // This is the state in the hierarchy, so the message reports what the test compared.
  const bool active = o->activeInHierarchy();
  if (active == wantActive) return kExitOk;
  return runner.fail(c, o->path() + " is " + (active ? "active" : "inactive"));
}

}  // namespace

// A flat list of short command lambdas; what branches more (the forms of expect) is split out.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void Runner::registerCoreCommands() {
  addCommand("wait", [this](const ScriptCommand& c) {
    double s = 0;
    if (c.words.size() != 2 || !toSeconds(c.words[1], s)) return bad(c, "expected wait SECONDS");
    // Time is turned into whole frames: at 50 frames a second, wait 0.5 runs 25 frames, and wait 0
    // still runs one.
    return runFor(s);
  });
  addCommand("frames", [this](const ScriptCommand& c) {
    int n = 0;
    // Unlike wait, a count of 0 is accepted and runs no frame.
    if (c.words.size() != 2 || !toInt(c.words[1], n) || n < 0) return bad(c, "expected frames N");
    return runFrames(n);
  });
  addCommand("wait-until", [this](const ScriptCommand& c) {
    double s = 0;
    if (c.words.size() != 4 || !toSeconds(c.words[3], s))
      return bad(c, "expected wait-until log|scene|scene-index VALUE SECONDS");
    const std::string& kind = c.words[1];
    const std::string& value = c.words[2];
    // The conditions refer to locals and to the command's words, which is sound because runUntil
    // returns before this handler does. They are tested before the first frame, so one that
    // already holds takes no time.
    std::function<bool()> condition;
    int index = 0;
    if (kind == "log")
      condition = [&] { return world().log().contains(value); };
    else if (kind == "scene")
      condition = [&] { return world().scenes().activeScene().name == value; };
    else if (kind == "scene-index" && toInt(value, index))
      condition = [&, index] { return world().scenes().activeScene().buildIndex == index; };
    else
      return bad(c, "expected wait-until log|scene|scene-index VALUE SECONDS");
    if (runUntil(condition, s)) return kExitOk;
    // runUntil also gives up when the run stops, for example on a quit in mid-wait. That must be
    // told apart first, or a normal end would be reported as a timeout.
    if (stopped()) return stopCode_;
    return fail(c, "not reached within " + c.words[3] + " s (scene " +
                       world().scenes().activeScene().name + ")");
  });
  addCommand("call", [this](const ScriptCommand& c) {
    if (c.words.size() < 2 || c.words.size() > 3) return bad(c, "expected call TYPE.METHOD [ARG]");
    const std::string& name = c.words[1];
    const size_t dot = name.find('.');
    const TypeInfo* type =
        dot == std::string::npos ? nullptr : TypeRegistry::instance().find(name.substr(0, dot));
    if (!type) return bad(c, "expected TYPE.METHOD of a component class");
    const std::string method = name.substr(dot + 1);
    // The method is checked on the type before a component is sought, so a misspelled name is bad
    // input whatever the world holds.
    if (!type->method(method)) return bad(c, type->name + " has no callable method " + method);
    Component* target = world().findComponent(*type);
    if (!target) return fail(c, "no live " + type->name + " component");
    const Arg arg = c.words.size() == 3 ? parseArg(c.words[2]) : Arg{};
    if (!target->call(method, arg)) return bad(c, "the argument does not fit " + name);
    return kExitOk;
  });
  addCommand("set", [this](const ScriptCommand& c) {
    if (c.words.size() != 3) return bad(c, "expected set TYPE.FIELD VALUE");
    FieldTarget t;
    if (std::string why = resolveField(world(), c.words[1], t); !why.empty()) {
      // resolveField fills `t` step by step. A field that is set here means the names were right
      // and only the component is missing, which is a failure; without it the type or field name
      // was wrong, which is bad input.
      return t.field && !t.field->isStatic ? fail(c, why) : bad(c, why);
    }
    if (!t.field->parse(t.component, c.words[2], world()))
      return bad(c, "cannot read \"" + c.words[2] + "\" as the value of " + c.words[1]);
    return kExitOk;
  });
  addCommand("set-pref", [this](const ScriptCommand& c) {
    int v = 0;
    if (c.words.size() != 3 || !toInt(c.words[2], v)) return bad(c, "expected set-pref \"KEY\" N");
    world().prefs().setInt(c.words[1], v);
    return kExitOk;
  });
  addCommand("quit", [this](const ScriptCommand& c) {
    if (c.words.size() != 1) return bad(c, "expected quit");
    world().quit();
    // Returning kExitOk alone would let the script go on. Setting stopCode_ makes stopped() true,
    // which run() tests after each command, and quitDone_ tells finish() not to flush the
    // preferences again after world().quit().
    quitDone_ = true;
    stopCode_ = kExitOk;
    return kExitOk;
  });
  addCommand("print", [this](const ScriptCommand& c) { return printTarget(*this, c); });
  addCommand("expect", [this](const ScriptCommand& c) {
    // The forms read w[1] without checking, so this test has to come before them.
    if (c.words.size() < 2) return bad(c, "expected expect WHAT ...");
    // The first form that answers wins, so order matters: `expect log active` looks for "active"
    // in the log and never reaches the activation check for an object called log.
    for (auto form : {&expectLogged, &expectWorldState, &expectActivation, &expectComparison})
      if (std::optional<int> code = form(*this, c)) return *code;
    return bad(c, "unknown expectation");
  });
}

}  // namespace mc

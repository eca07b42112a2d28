/*
 * Registers the script commands that feed keys, mouse input, touches and UI pointer events into
 * the world. A handler first checks its word count and arguments, then answers with bad for a
 * malformed command or fail when the world has no fitting target. Otherwise it passes the input to
 * Input, a TouchJoystick or PointerEvents and returns kExitOk. registerInputCommands is the entry:
 * it adds click and the key commands itself, then calls the two register helpers. Targets are
 * looked up when a command runs, not at registration, so they match the world of that moment.
 */
#include "app/runner.h"
#include "platform/core/field_codec.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"

namespace mc {

namespace {

// A button or other UI object by path from its root, or by a name that only one object has.
Object* findUiObject(World& world, const std::string& target, std::string& why) {
  // All matches are counted instead of stopping at the first, so an ambiguous target is refused
  // rather than resolved by object order. The caller gets either an object or null with the reason
  // in why.
  Object* found = nullptr;
  int matches = 0;
  // A slash anywhere makes the target a path, compared with the whole path; without one only the
  // object's own name counts.
  const bool isPath = target.find('/') != std::string::npos;
  for (auto& o : world.objects()) {
    // An object already being destroyed must not make the name of a live one ambiguous.
    if (o->destroying()) continue;
    if (isPath ? o->path() == target : o->name() == target) {
      found = o.get();
      ++matches;
    }
  }
  if (matches == 0)
    why = "no object " + target;
  else if (matches > 1)
    why = std::to_string(matches) + " objects are named " + target + "; give its path";
  return matches == 1 ? found : nullptr;
}

// Touch kit: controls by their button or axis name; only active, enabled controls count.
void registerTouchCommands(Runner& r) {
  using Kind = PointerEvents::Kind;
  auto buttonCommand = [&r](const std::string& verb, std::vector<Kind> kinds) {
    // The first kind tells the verbs apart: of the three registered below only release starts with
    // Up, while tap starts with Down and so picks its control as press does.
    const bool releases = kinds.front() == Kind::Up;
    r.addCommand(verb, [&r, verb, kinds, releases](const ScriptCommand& c) {
      if (c.words.size() != 2) return r.bad(c, "expected " + verb + " NAME");
      // Of several controls with the name, a release goes to one that is held.
      TouchButton* button = nullptr;
      // Press and tap keep the first match. A release moves on until it has a held control: with A
      // free, B held and C free it takes A, replaces it by B and stays there. If none is held, it
      // ends on the last match.
      for (TouchButton* b : TouchInput::of(r.world()).buttonControls())
        if (b->buttonName == c.words[1] && (!button || (releases && !button->pointerHeld())))
          button = b;
      if (!button) return r.fail(c, "no active, enabled touch button " + c.words[1]);
      // The kinds are queued in list order, so a tap arrives as Down, Up, Click.
      for (Kind kind : kinds) PointerEvents::of(r.world()).queue(button->object(), kind);
      return kExitOk;
    });
  };
  buttonCommand("press", {Kind::Down});
  buttonCommand("release", {Kind::Up});
  buttonCommand("tap", {Kind::Down, Kind::Up, Kind::Click});
  r.addCommand("axis", [&r](const ScriptCommand& c) {
    float value = 0;
    if (c.words.size() != 3 || !codec::parseFloat(c.words[2], value))
      return r.bad(c, "expected axis NAME VALUE");
    const std::string& name = c.words[1];
    // A joystick with this axis takes the value first; the axis in Input is set directly only when
    // no joystick is found.
    if (TouchJoystick* stick = TouchInput::of(r.world()).findJoystick(name)) {
      stick->setAxisValue(name, value);
      return kExitOk;
    }
    // Without a joystick only Horizontal, Vertical and the mouse axes are accepted, so a mistyped
    // axis name fails here.
    if (name != "Horizontal" && name != "Vertical" && !Input::isMouseAxis(name))
      return r.fail(c, "no active, enabled touch joystick has the axis " + name);
    Input::of(r.world()).setAxis(name, value);
    return kExitOk;
  });
}

void registerPointerCommands(Runner& r) {
  auto pointerCommand = [&r](const std::string& verb, PointerEvents::Kind kind) {
    r.addCommand(verb, [&r, verb, kind](const ScriptCommand& c) {
      if (c.words.size() != 2) return r.bad(c, "expected " + verb + " PATH");
      std::string why;
      Object* o = findUiObject(r.world(), c.words[1], why);
      if (!o) return r.fail(c, why);
      // The lookup also matches inactive objects, so this needs its own check and message.
      if (!o->activeInHierarchy()) return r.fail(c, o->path() + " is inactive");
      PointerEvents::of(r.world()).queue(*o, kind);
      return kExitOk;
    });
  };
  pointerCommand("pointer-down", PointerEvents::Kind::Down);
  pointerCommand("pointer-up", PointerEvents::Kind::Up);
  r.addCommand("mouse-button", [&r](const ScriptCommand& c) {
    int button = -1;
    if (c.words.size() != 3 || !codec::parseInt(c.words[1], button) ||
        (c.words[2] != "down" && c.words[2] != "up"))
      return r.bad(c, "expected mouse-button N down|up");
    // Checked apart from the syntax so that the message can give the valid range; kMouseButtons
    // itself is already one too high.
    if (button < 0 || button >= Input::kMouseButtons)
      return r.bad(c, "mouse buttons are 0 to " + std::to_string(Input::kMouseButtons - 1));
    Input::of(r.world()).setMouseButton(button, c.words[2] == "down");
    return kExitOk;
  });
  r.addCommand("mouse-axis", [&r](const ScriptCommand& c) {
    float value = 0;
    if (c.words.size() != 3 || !codec::parseFloat(c.words[2], value))
      return r.bad(c, "expected mouse-axis NAME VALUE");
    if (!Input::isMouseAxis(c.words[1]))
      return r.bad(c, "expected Mouse X, Mouse Y or Mouse ScrollWheel, found " + c.words[1]);
    Input::of(r.world()).setAxis(c.words[1], value);
    return kExitOk;
  });
  r.addCommand("touch", [&r](const ScriptCommand& c) {
    int finger = 0;
    Vector2 at;
    // Word count and third word tell the two forms apart: "touch 0 down 10 20" has five words,
    // "touch 0 up" has three. At most one flag can be true, so passing down alone is enough below;
    // for up it is false and the position keeps its initial value.
    const bool down = c.words.size() == 5 && c.words[2] == "down" &&
                      codec::parseFloat(c.words[3], at.x) && codec::parseFloat(c.words[4], at.y);
    const bool up = c.words.size() == 3 && c.words[2] == "up";
    if ((!down && !up) || !codec::parseInt(c.words[1], finger))
      return r.bad(c, "expected touch FINGER down X Y or touch FINGER up");
    Input::of(r.world()).setTouch(finger, down, at);
    return kExitOk;
  });
}

}  // namespace

// Input commands queue device input; it takes effect in the next frame that runs.
void Runner::registerInputCommands() {
  addCommand("click", [this](const ScriptCommand& c) {
    if (c.words.size() != 2) return bad(c, "expected click PATH");
    std::string why;
    Object* o = findUiObject(world(), c.words[1], why);
    if (!o) return fail(c, why);
    if (!o->activeInHierarchy()) return fail(c, o->path() + " is inactive");
    Button* button = o->getComponent<Button>();
    if (!button) return fail(c, o->path() + " has no Button");
    // A click is refused here with a reason, before anything is queued, when the button could not
    // take it.
    if (!button->interactable || !button->isActiveAndEnabled())
      return fail(c, o->path() + " is not interactable");
    PointerEvents::of(world()).queueClick(*o);
    return kExitOk;
  });
  // Shared parsing for the three key commands. The result is an exit code that callers test as a
  // number, which relies on kExitOk being 0; on that result key holds a value, so they may
  // dereference it.
  auto keyCommand = [this](const ScriptCommand& c, std::optional<Key>& key) {
    if (c.words.size() != 2) return bad(c, "expected " + c.words[0] + " KEY");
    key = keyFromName(c.words[1]);
    if (!key) return bad(c, "unknown key " + c.words[1]);
    return kExitOk;
  };
  // keyCommand is captured by copy because the local lambda is gone by the time the handler runs.
  addCommand("key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    Input::of(world()).tapKey(*key);
    return kExitOk;
  });
  addCommand("hold-key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    // Only sets the key down; a script pairs this with release-key, which sets the same key up.
    Input::of(world()).setKey(*key, true);
    return kExitOk;
  });
  addCommand("release-key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    Input::of(world()).setKey(*key, false);
    return kExitOk;
  });
  registerTouchCommands(*this);
  registerPointerCommands(*this);
}

}  // namespace mc

#include "app/runner.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"

namespace mc {

namespace {

// A button or other UI object by path from its root, or by a name that only one object has.
Object* findUiObject(World& world, const std::string& spec, std::string& why) {
  Object* found = nullptr;
  int matches = 0;
  const bool isPath = spec.find('/') != std::string::npos;
  for (auto& o : world.objects()) {
    if (o->destroying()) continue;
    if (isPath ? o->path() == spec : o->name() == spec) {
      found = o.get();
      ++matches;
    }
  }
  if (matches == 0)
    why = "no object " + spec;
  else if (matches > 1)
    why = std::to_string(matches) + " objects are named " + spec + "; give its path";
  return matches == 1 ? found : nullptr;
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
    if (!button->interactable || !button->isActiveAndEnabled())
      return fail(c, o->path() + " is not interactable");
    PointerEvents::of(world()).queueClick(*o);
    return kExitOk;
  });
  auto keyCommand = [this](const ScriptCommand& c, std::optional<Key>& key) {
    if (c.words.size() != 2) return bad(c, "expected " + c.words[0] + " KEY");
    key = keyFromName(c.words[1]);
    if (!key) return bad(c, "unknown key " + c.words[1]);
    return kExitOk;
  };
  addCommand("key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    Input::of(world()).tapKey(*key);
    return kExitOk;
  });
  addCommand("hold-key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    Input::of(world()).setKey(*key, true);
    return kExitOk;
  });
  addCommand("release-key", [this, keyCommand](const ScriptCommand& c) {
    std::optional<Key> key;
    if (int code = keyCommand(c, key)) return code;
    Input::of(world()).setKey(*key, false);
    return kExitOk;
  });
}

}  // namespace mc

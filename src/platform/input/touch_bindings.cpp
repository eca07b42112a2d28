/*
 * Turns the bindings JSON into a TouchBindings, or into one error message that names the faulty
 * place. parse checks the top-level keys, then runs one Reader method per section, each filling
 * its part of the result. The first failure stops the work and the partly filled result is
 * dropped, so callers get complete bindings or nothing. Sections may be left out, but their
 * reading order matters because "rebindable" is checked against the buttons already read.
 */
#include "platform/input/touch_bindings.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/object_reader.h"
#include "platform/input/input.h"

namespace mc {

namespace {

using nlohmann::json;

// The error text in Reader::controller lists these names again, so a new button has to be added in
// both places.
constexpr std::pair<std::string_view, PadButton> kPadButtons[] = {
    {"A", PadButton::A},
    {"B", PadButton::B},
    {"X", PadButton::X},
    {"Y", PadButton::Y},
    {"LeftShoulder", PadButton::LeftShoulder},
    {"RightShoulder", PadButton::RightShoulder},
    {"LeftStick", PadButton::LeftStick},
    {"RightStick", PadButton::RightStick},
    {"DpadUp", PadButton::DpadUp},
    {"DpadDown", PadButton::DpadDown},
    {"DpadLeft", PadButton::DpadLeft},
    {"DpadRight", PadButton::DpadRight},
    {"LeftTrigger", PadButton::LeftTrigger},
    {"RightTrigger", PadButton::RightTrigger},
};

// Lives for one parse and refers to the caller's strings. Its methods return false on failure,
// after fail has put the message in error.
struct Reader {
  const std::string& file;
  std::string& error;

  // Keeps the first message: an error string that is already filled is not overwritten, so callers
  // should pass an empty one. Returns false so that a check can end with "return fail(...)".
  bool fail(const std::string& path, const std::string& expected) {
    if (error.empty()) error = file + ": " + path + ": " + expected;
    return false;
  }

  // One name or an array of names; each a key name, or "Mouse0".."Mouse2" when mouse is given.
  bool names(const json& j, const std::string& path, std::vector<Key>& keys,
             std::vector<int>* mouse) {
    if (!j.is_string() && !j.is_array())
      return fail(path,
                  "expected a key name or an array of key names, found " + codec::describe(j));
    // A single name becomes a list of one, so both forms share the loop. The error path gets an
    // index for arrays only: "buttons.Fire[1]" against "buttons.Jump".
    const json list = j.is_string() ? json::array({j}) : j;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = j.is_string() ? path : path + "[" + std::to_string(i) + "]";
      if (!list[i].is_string())
        return fail(at, "expected a key name, found " + codec::describe(list[i]));
      const std::string name = list[i].get<std::string>();
      // With three mouse buttons the last character may be '0' to '2', and "Mouse2" yields 2.
      // "Mouse3" falls through to the key names, matches none and is reported as an error.
      if (mouse && name.size() == 6 && name.rfind("Mouse", 0) == 0 && name[5] >= '0' &&
          name[5] < '0' + Input::kMouseButtons) {
        mouse->push_back(name[5] - '0');
      } else if (auto key = keyFromName(name)) {
        keys.push_back(*key);
      } else {
        return fail(at, std::string("expected a key name") + (mouse ? " or Mouse0..Mouse2" : "") +
                            ", found \"" + name + "\"");
      }
    }
    return true;
  }

  bool object(const json& j, const std::string& path) {
    return j.is_object() || fail(path, "expected an object, found " + codec::describe(j));
  }

  // A side that is left out keeps an empty key list, which never counts as held. Mouse buttons are
  // not accepted here, since names gets no list to put them in.
  bool axes(const json& j, TouchBindings& out) {
    if (!object(j, "axes")) return false;
    for (auto& [name, value] : j.items()) {
      const std::string path = "axes." + name;
      if (!object(value, path)) return false;
      TouchBindings::Axis& axis = out.axes[name];
      for (auto& [side, keys] : value.items()) {
        auto* list = side == "negative"   ? &axis.negative
                     : side == "positive" ? &axis.positive
                                          : nullptr;
        if (!list) return fail(path + "." + side, "expected \"negative\" or \"positive\"");
        if (!names(keys, path + "." + side, *list, nullptr)) return false;
      }
    }
    return true;
  }

  bool buttons(const json& j, TouchBindings& out) {
    if (!object(j, "buttons")) return false;
    for (auto& [name, value] : j.items()) {
      TouchBindings::Button& button = out.buttons[name];
      if (!names(value, "buttons." + name, button.keys, &button.mouseButtons)) return false;
    }
    return true;
  }

  bool controller(const json& j, TouchBindings& out) {
    if (!object(j, "controller")) return false;
    for (auto& [name, value] : j.items()) {
      const std::string path = "controller." + name;
      const auto pad = padButtonFromName(name);
      if (!pad)
        return fail(path,
                    "expected a controller button (A, B, X, Y, LeftShoulder, "
                    "RightShoulder, LeftStick, RightStick, DpadUp, DpadDown, DpadLeft, "
                    "DpadRight, LeftTrigger, RightTrigger)");
      // An empty name is refused because controllerButton returns an empty string to mean that the
      // button presses nothing. The name is not checked against "buttons".
      if (!value.is_string() || value.get<std::string>().empty())
        return fail(path, "expected a button name, found " + codec::describe(value));
      out.controller[*pad] = value.get<std::string>();
    }
    return true;
  }

  bool rebindable(const json& j, TouchBindings& out) {
    if (!j.is_array())
      return fail("rebindable", "expected an array of button names, found " + codec::describe(j));
    for (size_t i = 0; i < j.size(); ++i) {
      const json& name = j[i];
      const std::string path = "rebindable[" + std::to_string(i) + "]";
      // The overlay shows each one's binding, so each needs one.
      if (!name.is_string() || !out.buttons.count(name.get<std::string>()))
        return fail(path, "expected a name of \"buttons\", found " + codec::describe(name));
      out.rebindable.push_back(name.get<std::string>());
    }
    return true;
  }
};

}  // namespace

std::optional<PadButton> padButtonFromName(std::string_view name) {
  for (const auto& [text, pad] : kPadButtons)
    if (text == name) return pad;
  return std::nullopt;
}

const std::string& TouchBindings::controllerButton(PadButton pad) const {
  // The result is a reference, so the "presses none" case needs a string that outlives the call. A
  // found name is a reference into the map and is valid as long as its entry is.
  static const std::string none;
  auto it = controller.find(pad);
  return it == controller.end() ? none : it->second;
}

std::optional<TouchBindings> TouchBindings::load(const std::string& file, std::string& error) {
  json j;
  if (!readJsonFile(file, j, error)) return std::nullopt;
  return parse(j, file, error);
}

std::optional<TouchBindings> TouchBindings::parse(const json& j, const std::string& file,
                                                  std::string& error) {
  Reader r{file, error};
  TouchBindings out;
  if (!r.object(j, "(root)")) return std::nullopt;
  // Unknown keys are errors, so a misspelt "button" is reported instead of silently giving no
  // bindings. The comma expression records the message and then returns nullopt.
  for (auto& [key, value] : j.items())
    if (key != "axes" && key != "buttons" && key != "controller" && key != "rebindable")
      return r.fail(key, "expected \"axes\", \"buttons\", \"controller\" or \"rebindable\""),
             std::nullopt;
  // A missing section counts as success and leaves its container empty.
  auto section = [&](const char* key, bool (Reader::*read)(const json&, TouchBindings&)) {
    auto it = j.find(key);
    return it == j.end() || (r.*read)(*it, out);
  };
  // "buttons" has to come before "rebindable", which looks its names up in out.buttons. The ||
  // chain stops at the first section that fails.
  if (!section("axes", &Reader::axes) || !section("buttons", &Reader::buttons) ||
      !section("controller", &Reader::controller) || !section("rebindable", &Reader::rebindable))
    return std::nullopt;
  return out;
}

}  // namespace mc

#include "platform/input/touch_bindings.h"

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/object_reader.h"
#include "platform/input/input.h"

namespace mc {

namespace {

using nlohmann::json;

struct Reader {
  const std::string& file;
  std::string& error;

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
    const json list = j.is_string() ? json::array({j}) : j;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = j.is_string() ? path : path + "[" + std::to_string(i) + "]";
      if (!list[i].is_string())
        return fail(at, "expected a key name, found " + codec::describe(list[i]));
      const std::string name = list[i].get<std::string>();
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
};

}  // namespace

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
  for (auto& [key, value] : j.items())
    if (key != "axes" && key != "buttons")
      return r.fail(key, "expected \"axes\" or \"buttons\""), std::nullopt;
  if (auto axes = j.find("axes"); axes != j.end()) {
    if (!r.object(*axes, "axes")) return std::nullopt;
    for (auto& [name, value] : axes->items()) {
      const std::string path = "axes." + name;
      if (!r.object(value, path)) return std::nullopt;
      Axis& axis = out.axes[name];
      for (auto& [side, keys] : value.items()) {
        auto* list = side == "negative"   ? &axis.negative
                     : side == "positive" ? &axis.positive
                                          : nullptr;
        if (!list)
          return r.fail(path + "." + side, "expected \"negative\" or \"positive\""), std::nullopt;
        if (!r.names(keys, path + "." + side, *list, nullptr)) return std::nullopt;
      }
    }
  }
  if (auto buttons = j.find("buttons"); buttons != j.end()) {
    if (!r.object(*buttons, "buttons")) return std::nullopt;
    for (auto& [name, value] : buttons->items()) {
      Button& button = out.buttons[name];
      if (!r.names(value, "buttons." + name, button.keys, &button.mouseButtons))
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace mc

/*
 * The out-of-line half of the field codecs: access to JSON values, strict number parsing, short
 * descriptions for error messages, and references to objects. The templates in the header call
 * these functions, so that the full JSON, object and world headers are needed here and not by each
 * user. Readers return false or report to the load context on a bad value.
 */
#include "platform/core/field_codec.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace mc::codec {

namespace {

// Writes j as JSON until `out` passes `budget` characters, so a huge or deep value costs no more
// than its first characters. Texts that are not valid UTF-8 are written with replacements.
void describeInto(const nlohmann::json& j, std::string& out, size_t budget, int depth) {
  using nlohmann::json;
  if (out.size() > budget) return;
  // Bounds the recursion for deeply nested arrays and objects, whose brackets add few characters
  // to the budget.
  if (depth > 16) {
    out += "...";
    return;
  }
  if (j.is_array()) {
    out += '[';
    for (size_t i = 0; i < j.size() && out.size() <= budget; ++i) {
      if (i) out += ',';
      describeInto(j[i], out, budget, depth + 1);
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= budget; ++it) {
      if (!first) out += ',';
      first = false;
      // The key is wrapped as a JSON text to get its quotes and escapes, and cut first so that a
      // huge key is not escaped in full.
      describeInto(json(it.key().substr(0, budget)), out, budget, depth + 1);
      out += ':';
      describeInto(it.value(), out, budget, depth + 1);
    }
    out += '}';
  } else if (j.is_string() && j.get_ref<const std::string&>().size() > budget) {
    // Once cut, the text is no longer than the budget, so this second call goes to the dump below.
    describeInto(json(j.get_ref<const std::string&>().substr(0, budget)), out, budget, depth);
  } else {
    // The cut above may split a UTF-8 character; the default error handler would throw on that.
    out += j.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

}  // namespace

bool isNull(const nlohmann::json& j) {
  return j.is_null();
}

bool isBoolean(const nlohmann::json& j) {
  return j.is_boolean();
}

bool isNumber(const nlohmann::json& j) {
  return j.is_number();
}

bool isText(const nlohmann::json& j) {
  return j.is_string();
}

bool isArray(const nlohmann::json& j) {
  return j.is_array();
}

bool isObject(const nlohmann::json& j) {
  return j.is_object();
}

size_t elementCount(const nlohmann::json& j) {
  return j.is_array() ? j.size() : 0;
}

// The caller checks that j is an array and that i is below elementCount.
const nlohmann::json& element(const nlohmann::json& j, size_t i) {
  return j[i];
}

void forEachMember(
    const nlohmann::json& j,
    const std::function<bool(const std::string& key, const nlohmann::json& value)>& visit) {
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!visit(it.key(), it.value())) return;
}

bool asBool(const nlohmann::json& j) {
  return j.get<bool>();
}

const std::string& asText(const nlohmann::json& j) {
  return j.get_ref<const std::string&>();
}

std::string describe(const nlohmann::json& j) {
  std::string text;
  describeInto(j, text, 60, 0);
  // A text of 60 characters stays whole; one of 61 becomes 57 plus the three dots, 60 again.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

bool parseFloat(const std::string& text, float& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // "+5" is read as 5. "+-5" keeps its plus and so is refused, where skipping it would give -5.
  if (last - first > 1 && *first == '+' && first[1] != '-') ++first;  // from_chars takes no plus
  float v = 0;
  auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return false;
  // Assigned last, so a refused text leaves the old value in place.
  out = v;
  return true;
}

bool jsonInteger(const nlohmann::json& j, int64_t& out) {
  if (j.is_number_unsigned()) {
    // 2^63 and above would turn negative in the cast.
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    out = static_cast<int64_t>(j.get<uint64_t>());
    return true;
  }
  // A JSON real is refused even when whole, such as 5.0.
  if (!j.is_number_integer()) return false;
  out = j.get<int64_t>();
  return true;
}

bool parseInt(const std::string& text, int& out) {
  // The whole text must be the number: "12x", "+5" and "3000000000" are refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool floatsEqual(float a, float b) {
  // The tolerance is 0.0001 up to magnitude 1 and grows with the larger value beyond it: at 1000
  // it is 0.1, so 1000 and 1000.05 are equal.
  return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
  // The size is checked before anything is written, as `out` has room for maxCount numbers at
  // most.
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!jsonFloat(j[i], out[i])) return false;
  }
  return true;
}

std::string formatFloat(float f) {
  char buf[32];
  // Six significant digits: 0.1f gives "0.1" and 1234567 gives "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

Object* findObjectByPath(World& world, const std::string& path) {
  return world.find(path);
}

std::string objectName(const Object* o) {
  return o ? o->name() : "null";
}

Object* objectOf(Component* c) {
  return c ? &c->object() : nullptr;
}

// The class test comes in as a function pointer, which lets this one function serve each component
// class.
Component* findComponent(Object* o, bool (*isInstance)(const Component*)) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (isInstance(c.get())) return c.get();
  return nullptr;
}

}  // namespace mc::codec

namespace mc {

void FieldCodec<Ref<Object>>::load(const nlohmann::json& j, Ref<Object>& out, LoadContext& ctx,
                                   const std::string& path) {
  if (j.is_null()) return out.reset();
  if (!j.is_string()) return ctx.error(path, "expected an object id, found " + codec::describe(j));
  const std::string& id = j.get_ref<const std::string&>();
  // An id that is not found reports an error and leaves `out` as it was.
  if (Object* o = ctx.object(id)) return out.reset(o);
  if (std::string shared = ctx.sharedBy(id); !shared.empty())
    return ctx.error(path, "expected the id of one object in this file, found " +
                               codec::describe(j) + ", the name of " + shared);
  ctx.error(path, "expected the id of an object in this file, found " + codec::describe(j));
}

std::string FieldCodec<Ref<Object>>::format(const Ref<Object>& v) {
  return codec::objectName(v.get());
}

bool FieldCodec<Ref<Object>>::parse(const std::string& text, Ref<Object>& out, World& world) {
  if (text == "null") return out.reset(), true;
  // Searches the world by path, whereas load() takes ids from the file being read.
  Object* o = world.find(text);
  if (!o) return false;
  out.reset(o);
  return true;
}

bool FieldCodec<Ref<Object>>::equals(const Ref<Object>& v, const std::string& text, World&) {
  return format(v) == text;
}

void FieldCodec<Ref<Object>>::copy(const Ref<Object>& from, Ref<Object>& to, const CopyMap& map) {
  // The copies must be in the map by now: a reference whose target is added later would keep
  // pointing at the original.
  to.reset(from ? map.map(from.get()) : nullptr);
}

}  // namespace mc

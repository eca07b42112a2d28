/*
 * Loads calls described in scene JSON and later runs them by name. Loading checks class, method,
 * argument and target against the type registry and reports mistakes with their path. Invoking
 * looks the component up afresh each time, since the target may have gone in between. A call that
 * fails is logged and skipped, and the rest of its list still runs.
 */
#include "platform/ui/method_binding.h"

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// Picks the argument's type from the JSON value: 3 becomes an int, 2.5 a float, and null an empty
// Arg. An array or object clears `ok`.
Arg argFromJson(const nlohmann::json& j, bool& ok) {
  ok = true;
  if (j.is_boolean()) return j.get<bool>();
  int64_t whole = 0;
  if (codec::jsonInteger(j, whole) && whole >= INT32_MIN && whole <= INT32_MAX)
    return static_cast<int>(whole);
  float number = 0;
  if (j.is_number_float() && jsonFloat(j, number)) return number;
  // Numbers that fit neither form end here: 3000000000 is beyond a 32-bit int and, written without
  // a fraction, is no JSON float either.
  if (j.is_number()) return ok = false, Arg{};
  if (j.is_string()) return j.get<std::string>();
  ok = j.is_null();
  return {};
}

}  // namespace

bool MethodBinding::invoke() const {
  World& world = World::current();
  Object* o = target.get();
  const TypeInfo* t = TypeRegistry::instance().find(type);
  // A lost object, an unknown class and an object without that component all give null, so they
  // share one warning.
  Component* c = (o && t) ? o->getComponent(*t) : nullptr;
  if (!c) {
    world.log().warning("Binding " + type + "." + method + " skipped: its target is gone");
    return false;
  }
  if (!c->call(method, arg)) {
    world.log().warning("Binding " + type + "." + method + " could not be called");
    return false;
  }
  return true;
}

void invokeAll(const std::vector<MethodBinding>& bindings) {
  // A copy: a bound call may change the list (or destroy its owner).
  std::vector<MethodBinding> calls = bindings;
  for (const MethodBinding& b : calls) b.invoke();
}

void FieldCodec<MethodBinding>::load(const nlohmann::json& j, MethodBinding& out, LoadContext& ctx,
                                     const std::string& path) {
  if (!j.is_object()) return ctx.error(path, "expected a binding {target, type, method, arg}");
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "type" && key != "method" && key != "arg")
      ctx.error(path + "." + key, "expected one of target, type, method, arg");
  if (!j.contains("target")) return ctx.error(path + ".target", "expected an object id");
  FieldCodec<Ref<Object>>::load(j["target"], out.target, ctx, path + ".target");
  if (!j.contains("type") || !j["type"].is_string())
    return ctx.error(path + ".type", "expected the name of a component class");
  if (!j.contains("method") || !j["method"].is_string())
    return ctx.error(path + ".method", "expected a method name");
  out.type = j["type"].get<std::string>();
  out.method = j["method"].get<std::string>();
  bool argOk = true;
  out.arg = j.contains("arg") ? argFromJson(j["arg"], argOk) : Arg{};
  if (!argOk) ctx.error(path + ".arg", "expected a bool, number or text argument");
  const TypeInfo* type = TypeRegistry::instance().find(out.type);
  if (!type)
    return ctx.error(path + ".type",
                     "expected the name of a component class, found \"" + out.type + "\"");
  // Looked up by name alone first, so a misspelt method and a wrong argument type get separate
  // messages.
  if (!type->method(out.method))
    return ctx.error(path + ".method", "expected a callable method of " + out.type + ", found \"" +
                                           out.method + "\"");
  // The argument takes part in this lookup: a method found by name can still be refused for what
  // it is given.
  const MethodInfo* m = type->method(out.method, out.arg);
  if (!m)
    ctx.error(path + ".arg", "expected an argument that " + out.type + "." + out.method + " takes");
  if (out.target && !out.target->getComponent(*type))
    ctx.error(path + ".target", "expected an object with a " + out.type + " component");
}

std::string FieldCodec<MethodBinding>::format(const MethodBinding& v) {
  return codec::objectName(v.target.get()) + ":" + v.type + "." + v.method;
}

bool FieldCodec<MethodBinding>::parse(const std::string&, MethodBinding&, World&) {
  return false;
}

void FieldCodec<MethodBinding>::copy(const MethodBinding& from, MethodBinding& to,
                                     const CopyMap& map) {
  to = from;
  // The plain assignment still points at the source's target, so the map supplies the object the
  // copy should call. An empty target stays empty.
  to.target.reset(from.target ? map.map(from.target.get()) : nullptr);
}

}  // namespace mc

/*
 * Reads and writes a collider's surface as JSON, and works out the single value that two touching
 * surfaces share. Loaded data and text go through the same reader, which accepts a partial object
 * and rejects unknown keys. They differ in how they report a problem: load passes its place and
 * message to the context, while parse drops both and returns false.
 */
#include "platform/physics/physics_material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/load_context.h"
#include "platform/core/named_enum_codec.h"

namespace mc {

namespace {

using nlohmann::json;
using CombineCodec = NamedEnumCodec<Combine, kCombineNames>;

// Reads into `out`; the first problem goes to `errorPath` and `error`.
bool readMaterial(const json& j, PhysicsMaterial& out, const std::string& path,
                  std::string& errorPath, std::string& error) {
  auto fail = [&](const std::string& at, const std::string& what) {
    errorPath = at;
    error = what;
    return false;
  };
  if (!j.is_object())
    return fail(path, "expected a physics material object, found " + codec::describe(j));
  // Starts from the defaults and reaches `out` only at the end, so a bad key leaves `out` as it
  // was, and an omitted key gets its default rather than the value `out` held.
  PhysicsMaterial m;
  for (auto& [key, v] : j.items()) {
    const std::string at = path + "." + key;
    if (key == "friction" || key == "bounciness") {
      if (!v.is_number() || !(v.get<float>() >= 0))
        return fail(at, "expected a number of 0 or more, found " + codec::describe(v));
      (key == "friction" ? m.friction : m.bounciness) = v.get<float>();
    } else if (key == "frictionCombine" || key == "bounceCombine") {
      Combine& rule = key == "frictionCombine" ? m.frictionCombine : m.bounceCombine;
      const bool ok = v.is_string() && CombineCodec::fromName(v.get<std::string>(), rule);
      if (!ok) return fail(at, CombineCodec::expected() + ", found " + codec::describe(v));
    } else {
      return fail(at, "expected friction, bounciness, frictionCombine or bounceCombine");
    }
  }
  out = m;
  return true;
}

}  // namespace

float PhysicsMaterial::combine(float a, Combine ruleA, float b, Combine ruleB) {
  // Relies on the enum's order: Average against Multiply multiplies, so 0.5 and 0.4 give 0.2
  // whichever side comes first.
  switch (std::max(ruleA, ruleB)) {
    case Combine::Average:
      return (a + b) * 0.5f;
    case Combine::Minimum:
      return std::min(a, b);
    case Combine::Multiply:
      return a * b;
    case Combine::Maximum:
      return std::max(a, b);
  }
  // Reached only by a rule value outside the enumerators.
  return a;
}

void FieldCodec<PhysicsMaterial>::load(const json& j, PhysicsMaterial& out, LoadContext& ctx,
                                       const std::string& path) {
  std::string at, what;
  if (!readMaterial(j, out, path, at, what)) ctx.error(at, what);
}

std::string FieldCodec<PhysicsMaterial>::format(const PhysicsMaterial& m) {
  return json{{"friction", m.friction},
              {"bounciness", m.bounciness},
              {"frictionCombine", CombineCodec::format(m.frictionCombine)},
              {"bounceCombine", CombineCodec::format(m.bounceCombine)}}
      .dump();
}

bool FieldCodec<PhysicsMaterial>::parse(const std::string& text, PhysicsMaterial& out, World&) {
  // With exceptions off, malformed text comes back as a discarded value, which is turned away
  // before the reader sees it.
  json j = json::parse(text, nullptr, false);
  std::string at, what;
  return !j.is_discarded() && readMaterial(j, out, "material", at, what);
}

}  // namespace mc

#pragma once

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"

namespace mc {

// How the values of two touching colliders make the contact's value. When the two colliders
// ask for different rules, the later one in this list wins.
enum class Combine { Average, Minimum, Multiply, Maximum };

inline constexpr std::array<std::string_view, 4> kCombineNames = {"Average", "Minimum", "Multiply",
                                                                  "Maximum"};

// A collider's surface: friction (0 slides freely) and bounciness (0 no bounce, 1 keeps the
// whole speed), each with its combine rule.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0;
  Combine frictionCombine = Combine::Average;
  Combine bounceCombine = Combine::Average;

  bool operator==(const PhysicsMaterial&) const = default;

  static float combine(float a, Combine ruleA, float b, Combine ruleB);
  static float combinedFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return combine(a.friction, a.frictionCombine, b.friction, b.frictionCombine);
  }
  static float combinedBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
  }
};

// Data form: {"friction": 0, "bounciness": 0.5, "frictionCombine": "Minimum",
// "bounceCombine": "Maximum"}, every key optional; the text form is the same JSON.
template <>
struct FieldCodec<PhysicsMaterial> : PlainCodec<PhysicsMaterial> {
  static void load(const nlohmann::json& j, PhysicsMaterial& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const PhysicsMaterial& m);
  static bool parse(const std::string& text, PhysicsMaterial& out, World& world);
};

}  // namespace mc

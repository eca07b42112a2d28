#pragma once

#include <string>

#include "platform/core/field_codec.h"

namespace mc {

// Navigation-agent values for one form of an enemy robot (scene data; the agent keeps its own
// settings in both forms).
struct NavAgentProperty {
  std::string name;
  float height = 0;
  float radius = 0;
  float speed = 0;
  float angularspeed = 0;
  float StoppingDistance = 0;
  float CapsuleRadius = 0;
  float CapsuleHeight = 0;

  bool operator==(const NavAgentProperty&) const = default;
};

// Read from scene data as an object of optional keys, e.g. {"name": "car", "speed": 8}.
template <>
struct FieldCodec<NavAgentProperty> : PlainCodec<NavAgentProperty> {
  static void load(const nlohmann::json& j, NavAgentProperty& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const NavAgentProperty& v);
  static bool parse(const std::string& text, NavAgentProperty& out, World& world);
};

}  // namespace mc

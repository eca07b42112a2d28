#pragma once

#include <cstdint>

#include "platform/core/field_codec.h"

namespace mc {

// One entry of the level table: the kills still to make, the time to survive, or free mode.
// A target of 0 or less is no target.
struct Level {
  int32_t TargetTrafficCarsKills = 0;
  int32_t TargetPoliceKills = 0;
  int32_t TargetRobotKills = 0;
  float TargetTime = 0;
  bool freemode = false;

  bool operator==(const Level&) const = default;
};

// Read from scene data as an object of optional keys, e.g. {"TargetTime": 60, "freemode": false}.
template <>
struct FieldCodec<Level> : PlainCodec<Level> {
  static void load(const nlohmann::json& j, Level& out, LoadContext& ctx, const std::string& path);
  static std::string format(const Level& v);
  static bool parse(const std::string& text, Level& out, World& world);
};

}  // namespace mc

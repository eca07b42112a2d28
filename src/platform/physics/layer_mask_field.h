#pragma once

#include "platform/core/field_codec.h"
#include "platform/physics/physics_types.h"

namespace mc {

// A LayerMask field in scene data: one integer (bit n = layer n; -1 = every layer), a layer
// name, or a list of layer names and numbers 0..31 (names from ASSETS/layers.json). As text:
// the integer, or names and numbers separated by ','. Written back as the integer.
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
  static void load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(LayerMask v);
  static bool parse(const std::string& text, LayerMask& out, World& world);
};

}  // namespace mc

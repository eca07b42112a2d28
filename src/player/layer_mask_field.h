#pragma once

#include "platform/core/field_codec.h"
#include "platform/physics/physics_types.h"

namespace mc {

// Layer masks in scene data: a list of layer numbers (0..31). Stand-in until the engine's own
// layer-mask field type is available; keep the written form compatible with it.
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
  static void load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx,
                   const std::string& path) {
    if (!j.is_array()) return ctx.error(path, "expected a list of layer numbers 0 to 31");
    LayerMask mask = 0;
    for (const auto& layer : j) {
      if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31)
        return ctx.error(
            path, "expected a list of layer numbers 0 to 31, found " + codec::describe(layer));
      mask |= LayerMask{1} << layer.get<int>();
    }
    out = mask;
  }
  static std::string format(LayerMask v) { return std::to_string(v); }
  static bool parse(const std::string& text, LayerMask& out, World&) {
    int v = 0;
    if (!codec::parseInt(text, v)) return false;
    out = static_cast<LayerMask>(v);
    return true;
  }
};

}  // namespace mc

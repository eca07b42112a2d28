#pragma once

#include "platform/core/field_codec.h"
#include "platform/physics/physics_types.h"

namespace mc {

// Layer masks in scene data: a list of layer numbers (0..31), or the mask as one integer (bit n
// = layer n, -1 = every layer). Stand-in until the engine's own layer-mask field type exists.
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
  static void load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx,
                   const std::string& path) {
    if (j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= UINT32_MAX) {
      out = static_cast<LayerMask>(j.get<int64_t>());
      return;
    }
    if (!j.is_array())
      return ctx.error(
          path, "expected a list of layer numbers 0 to 31 or a mask, found " + codec::describe(j));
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

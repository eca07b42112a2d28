/*
 * Reads layer masks from scene JSON and from text, and writes them as integers. Both readers first
 * try the value as one whole mask and only then as layer names or numbers, each turned into a bit
 * and merged. The output is assigned only once everything has been understood, so a failed read
 * leaves it as it was.
 */
#include "platform/physics/layer_mask_field.h"

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"

namespace mc {

namespace {

// One list entry: a layer number or a layer name.
bool layerBit(const nlohmann::json& j, const Layers& layers, LayerMask& bit) {
  // Stays negative for an entry of another type or a number out of range, which is then rejected.
  int layer = -1;
  if (j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() < kLayerCount)
    layer = j.get<int>();
  else if (j.is_string())
    layer = layers.layer(j.get<std::string>());
  if (layer < 0) return false;
  bit = LayerMask{1} << layer;
  return true;
}

bool wholeMask(const nlohmann::json& j, LayerMask& out) {
  if (!j.is_number_integer()) return false;
  const int64_t v = j.get<int64_t>();
  // Takes a 32-bit mask written either signed or unsigned, so -1 and 4294967295 both select every
  // layer.
  if (v < INT32_MIN || v > UINT32_MAX) return false;
  out = static_cast<LayerMask>(v);
  return true;
}

}  // namespace

void FieldCodec<LayerMask>::load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx,
                                 const std::string& path) {
  // A bare integer is a mask, not a layer number: 3 selects layers 0 and 1, while the list [3]
  // selects layer 3, mask 8.
  if (wholeMask(j, out)) return;
  const Layers& layers = Layers::of(ctx.world());
  LayerMask bit = 0;
  if (j.is_string()) {
    if (!layerBit(j, layers, bit))
      return ctx.error(path, "expected a layer name from layers.json, found " + codec::describe(j));
    out = bit;
    return;
  }
  if (!j.is_array())
    return ctx.error(path,
                     "expected a layer mask (an integer, a layer name or a list of layer "
                     "names and numbers 0 to 31), found " +
                         codec::describe(j));
  // An empty list is valid and selects no layer; repeated entries have no further effect.
  LayerMask mask = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!layerBit(j[i], layers, bit))
      return ctx.error(path + "[" + std::to_string(i) + "]",
                       "expected a layer name from layers.json or a number 0 to 31, found " +
                           codec::describe(j[i]));
    mask |= bit;
  }
  out = mask;
}

std::string FieldCodec<LayerMask>::format(LayerMask v) {
  return std::to_string(v);
}

bool FieldCodec<LayerMask>::parse(const std::string& text, LayerMask& out, World& world) {
  // With exceptions off, text that is not JSON comes back as discarded instead of throwing.
  nlohmann::json whole = nlohmann::json::parse(text, nullptr, false);
  if (!whole.is_discarded() && wholeMask(whole, out)) return true;
  const Layers& layers = Layers::of(world);
  LayerMask mask = 0, bit = 0;
  size_t start = 0;
  // The test includes the end of the text, so a trailing comma yields one last empty entry, which
  // is looked up as a name.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    nlohmann::json entry = nlohmann::json::parse(part, nullptr, false);
    // Whatever is not an integer is taken as a name. "0, 3" gives bits 1 and 8, so mask 9.
    if (entry.is_discarded() || !entry.is_number_integer()) entry = part;
    if (!layerBit(entry, layers, bit)) return false;
    mask |= bit;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  out = mask;
  return true;
}

}  // namespace mc

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace mc {

// A renderer's own surface settings: the main colour ("_Color"), further named colour
// properties, and the main texture ("_MainTex") by asset name with its offset and scale (texture
// coordinates are uv x scale + offset, repeating; a health bar shows half its texture and
// scrolls it).
struct Material {
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  Color color = Color::white();
  std::map<std::string, Color, std::less<>> colors;
  std::string mainTexture;
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale{1, 1};

  // "_Color" always exists; other names only once set or given in data.
  bool hasColor(std::string_view name) const;
  // Black for a property the material lacks.
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, Color value);

  bool operator==(const Material&) const = default;
};

// Data form: {"color": [r,g,b(,a)], "colors": {"_TintColor": [...]}, "mainTexture": "name",
// "mainTextureOffset": [x, y], "mainTextureScale": [x, y]}, every key optional; the text form is
// the same JSON.
template <>
struct FieldCodec<Material> : PlainCodec<Material> {
  static void load(const nlohmann::json& j, Material& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const Material& m);
  static bool parse(const std::string& text, Material& out, World& world);
};

}  // namespace mc

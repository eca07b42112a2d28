#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/named_enum_codec.h"
#include "platform/math/color.h"

namespace mc {

enum class LightType { Directional, Point, Spot };
inline constexpr std::array<std::string_view, 3> kLightTypeNames = {"directional", "point", "spot"};
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType, kLightTypeNames> {};

// A light source; directional lights shine along their object's forward axis. The first active,
// enabled directional light is the scene's sun: it lights every renderer and, with `shadows` and
// the Shadows option on, casts the shadows.
class Light : public Component {
  MC_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  bool shadows = true;

  void onEnable();
  void onDisable();

 private:
  friend class RenderSystem;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc

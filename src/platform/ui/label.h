#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/named_enum_codec.h"
#include "platform/math/color.h"

namespace mc {

// Where a label's text sits in its rectangle.
enum class TextAlignment { Center, Top, Bottom, Left, Right, TopLeft };
inline constexpr std::array<std::string_view, 6> kTextAlignmentNames = {
    "center", "top", "bottom", "left", "right", "topLeft"};
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, kTextAlignmentNames> {};

// A text label on screen, wrapped to its rectangle's width.
class Label : public Component {
  MC_COMPONENT(Label)
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::Center;

  void setText(std::string value) { text = std::move(value); }
};

}  // namespace mc

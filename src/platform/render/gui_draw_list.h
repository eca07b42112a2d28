#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace mc {

// A rectangle in screen pixels from the top-left corner, y growing downwards.
struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool operator==(const GuiRect&) const = default;
};

// One immediate-mode GUI draw: a texture (by its name under assets/textures) stretched over
// the rectangle and tinted by `color`, or the rectangle filled with `color`.
struct GuiCommand {
  enum class Kind { Texture, Rect };
  Kind kind = Kind::Rect;
  GuiRect rect;
  std::string texture;
  Color color = Color::white();
};

// What the GUI pass of one frame draws, in call order (later draws cover earlier ones).
// Components add to it from onGui; the render backend draws it over the frame at its end.
class GuiDrawList {
 public:
  // An empty texture name draws nothing: an unset texture field is not an error.
  void drawTexture(GuiRect rect, std::string_view texture, Color tint = Color::white());
  void drawRect(GuiRect rect, Color color);

  const std::vector<GuiCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  void clear() { commands_.clear(); }

 private:
  std::vector<GuiCommand> commands_;
};

}  // namespace mc

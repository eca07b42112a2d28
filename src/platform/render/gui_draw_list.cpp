/*
 * Appends GUI draws in call order, copying each texture name so that a command doesn't depend on
 * the caller's string view.
 */
#include "platform/render/gui_draw_list.h"

namespace mc {

void GuiDrawList::drawTexture(GuiRect rect, std::string_view texture, Color tint) {
  if (texture.empty()) return;
  commands_.push_back({GuiCommand::Kind::Texture, rect, std::string(texture), tint});
}

void GuiDrawList::drawRect(GuiRect rect, Color color) {
  commands_.push_back({GuiCommand::Kind::Rect, rect, {}, color});
}

}  // namespace mc

/*
 * Shows one line of text on a canvas of its own, which it builds when needed and reuses
 * afterwards. Empty text only deactivates the canvas, so the next text brings the same objects
 * back.
 */
#include "platform/ui/notice_bar.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"

namespace mc {

void NoticeBar::show(World& world, const std::string& text) {
  if (text.empty()) {
    if (Object* o = bar_.get()) o->setActive(false);
    return;
  }
  if (!bar_ || !label_) {
    Object& root = world.createObject("NoticeBar");
    auto& canvas = root.addComponent<Canvas>();
    // Scaling follows the height alone: on a screen 1440 pixels high, the strip's 44 units take 88
    // pixels.
    canvas.match = 1;
    canvas.sortOrder = 1000;  // over the game's screens, the options overlay and the ads
    Object& strip = world.createObject("NoticeBarStrip", &root.transform());
    auto& layout = strip.addComponent<RectLayout>();
    // The anchors span the parent's whole top edge, so a width of 0 adds nothing to it, and the
    // pivot hangs the strip below that edge.
    layout.anchorMin = {0, 1};
    layout.anchorMax = {1, 1};
    layout.pivot = {0.5f, 1};
    layout.size = {0, 44};
    layout.background = {0.55f, 0.1f, 0.08f, 0.92f};
    auto& label = strip.addComponent<Label>();
    label.fontSize = 22;
    label.alignment = TextAlignment::Center;
    bar_ = Ref<Object>(root);
    label_ = Ref<Label>(label);
  }
  bar_->setActive(true);
  label_->text = text;
}

Object* NoticeBar::object() const {
  Object* o = bar_.get();
  return o && o->activeSelf() ? o : nullptr;
}

}  // namespace mc

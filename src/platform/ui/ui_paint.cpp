/*
 * Turns placed UI nodes and world text into lists of draw commands. paintUi goes through the nodes
 * in the order given and appends the parts of each from back to front, relying on later commands
 * covering earlier ones, so moving a block changes what hides what. paintTextMeshes works apart
 * from the layout: it projects each text through the main camera and sizes it by depth. Sizes in
 * canvas units are multiplied by the node's scale, as the commands are in pixels.
 */
#include "platform/ui/ui_paint.h"

#include <algorithm>

#include <cmath>

#include "platform/core/object.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_hover.h"

namespace mc {

namespace {

constexpr Color kButtonColor{0.96f, 0.55f, 0.12f, 1};
constexpr Color kTrackColor{0.2f, 0.23f, 0.32f, 0.9f};
constexpr Color kFillColor{0.35f, 0.85f, 0.35f, 1};
constexpr Color kStickColor{1, 1, 1, 0.28f};
constexpr Color kKnobColor{1, 1, 1, 0.6f};

Color scaled(Color c, float f) {
  return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// A rectangle too small for the margin ends at size 0, not below: 10 wide with a margin of 8 gives
// 0, not -6.
UiRect inset(const UiRect& r, float by) {
  return {r.x + by, r.y + by, std::max(r.width - 2 * by, 0.0f), std::max(r.height - 2 * by, 0.0f)};
}

UiRect square(Vector2 centre, float half) {
  return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

void addRect(std::vector<UiDrawCommand>& out, const UiRect& r, Color c, float radius) {
  UiDrawCommand d;
  d.rect = r;
  d.color = c;
  d.radius = radius;
  out.push_back(std::move(d));
}

void addText(std::vector<UiDrawCommand>& out, const UiRect& r, const std::string& text, Color c,
             float pixels, int alignX, int alignY) {
  UiDrawCommand d;
  d.kind = UiDrawCommand::Kind::Text;
  d.rect = r;
  d.color = c;
  d.text = text;
  d.fontPixels = pixels;
  d.alignX = alignX;
  d.alignY = alignY;
  out.push_back(std::move(d));
}

void paintLabel(const Label& label, const UiNode& n, std::vector<UiDrawCommand>& out) {
  // Both axes count 0, 1, 2: from left to right and, with y up, from bottom to top. Left and Right
  // keep the vertical middle, Top and Bottom the horizontal one.
  int ax = 1, ay = 1;
  switch (label.alignment) {
    case TextAlignment::Center:
      break;
    case TextAlignment::Top:
      ay = 2;
      break;
    case TextAlignment::Bottom:
      ay = 0;
      break;
    case TextAlignment::Left:
      ax = 0;
      break;
    case TextAlignment::Right:
      ax = 2;
      break;
    case TextAlignment::TopLeft:
      ax = 0, ay = 2;
      break;
  }
  const float pad = 8 * n.scale;
  addText(out, inset(n.rect, pad), label.text, label.color,
          static_cast<float>(std::max(label.fontSize, 1)) * n.scale, ax, ay);
}

}  // namespace

std::vector<UiDrawCommand> paintTextMeshes(World& world) {
  std::vector<UiDrawCommand> out;
  const Camera* cam = Camera::main(world);
  if (!cam) return out;
  const RenderSystem& render = RenderSystem::of(world);
  // The pixels one metre covers at depth 1. A 720 pixel high screen with a 60 degree field of view
  // gives 720 / (2 * 0.577), about 624, so at depth 10 a metre covers about 62.
  const float pixelsPerMetre = static_cast<float>(render.screen().height) /
                               (2 * std::tan(cam->fieldOfView * kDeg2Rad * 0.5f));
  for (const TextMesh* t : render.texts()) {
    const Vector3 p = cam->worldToScreenPoint(t->transform().position());
    // With a near plane at 0 or beyond, this test also keeps the depth positive for the division
    // below.
    if (p.z <= cam->nearClipPlane || p.z >= cam->farClipPlane || t->text.empty()) continue;
    const float pixels = t->characterSize * pixelsPerMetre / p.z;
    if (pixels < 2) continue;
    // The box reaches equally far to both sides and up and down from the projected point, so
    // centred text has its middle on that point.
    addText(out, {p.x - 4096, p.y - pixels, 8192, 2 * pixels}, t->text, t->color, pixels, 1, 1);
  }
  return out;
}

// The order of the tests sets the priority: a button that is not interactable ignores hover and
// press, and a press wins over hover.
Color buttonLook(Color base, bool interactable, bool hovered, bool pressed) {
  if (!interactable) {
    // For kButtonColor the mean is 0.543, which gives a grey of 0.543 * 0.6 + 0.15 = 0.48. The
    // added 0.15 keeps even a black button visible as dark grey.
    const float grey = (base.r + base.g + base.b) / 3 * 0.6f + 0.15f;
    return {grey, grey, grey, base.a * 0.6f};
  }
  if (pressed) return scaled(base, 0.75f);
  if (hovered) return scaled(base, 1.18f);
  return base;
}

// One case per kind of UI node (background, button state, image, bar, stick, label), in
// hierarchy order.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::vector<UiDrawCommand> paintUi(World& world, const std::vector<UiNode>& nodes) {
  std::vector<UiDrawCommand> out;
  // Serves only for comparing addresses; when nothing is hovered it is null and matches no node.
  Object* hovered = UiHover::of(world).hovered.get();
  for (const UiNode& n : nodes) {
    Object& o = *n.object;
    const RectLayout* layout = o.getComponent<RectLayout>();
    const Button* button = o.getComponent<Button>();
    // From here on a disabled component counts as absent, so the branches below need only test for
    // null.
    if (button && !button->isActiveAndEnabled()) button = nullptr;
    const bool hasBackground = layout && layout->isActiveAndEnabled() && layout->background.a > 0;
    const float radius = layout ? layout->cornerRadius * n.scale : 0;
    const TouchButton* touch = o.getComponent<TouchButton>();
    if (touch && !touch->isActiveAndEnabled()) touch = nullptr;
    const Image* picture = o.getComponent<Image>();
    if (picture && !picture->isActiveAndEnabled()) picture = nullptr;
    // A button drawn by its picture (the gear, an ad's close button) shows its state as a tint.
    const bool pictureButton = button && picture && !hasBackground;
    // At most one of these three branches draws the box. A button with neither a background nor a
    // picture still gets one, in kButtonColor.
    if (button && !pictureButton) {
      const Color base = hasBackground ? layout->background : kButtonColor;
      addRect(out, n.rect, buttonLook(base, button->interactable, hovered == &o, button->pressed()),
              layout ? radius : 12 * n.scale);
    } else if (touch && hasBackground) {
      // A touch button with its own look shows its press like a button.
      addRect(out, n.rect, buttonLook(layout->background, true, false, touch->pointerHeld()),
              radius);
    } else if (hasBackground) {
      addRect(out, n.rect, layout->background, radius);
    }
    if (const Image* image = picture) {
      UiDrawCommand d;
      d.kind = UiDrawCommand::Kind::Image;
      d.rect = n.rect;
      d.color = pictureButton ? buttonLook(image->color, button->interactable, hovered == &o,
                                           button->pressed())
                              : image->color;
      d.texture = image->picture;
      d.u1 = std::clamp(image->fillAmount, 0.0f, 1.0f);
      d.preserveAspect = image->preserveAspect;
      // The texture span and the width shrink by the same factor, so a fill of 0.5 cuts the
      // picture off halfway instead of squeezing it.
      d.rect.width *= d.u1;
      out.push_back(std::move(d));
    }
    if (const ProgressBar* bar = o.getComponent<ProgressBar>(); bar && bar->isActiveAndEnabled()) {
      // A radius of half the height makes the ends of the bar round.
      const float r = n.rect.height * 0.5f;
      addRect(out, n.rect, kTrackColor, r);
      // The margin is at most a quarter of the height, so a thin bar keeps at least half of it for
      // the fill: at scale 1 and height 8, the margin is 2 and the fill 4 high.
      UiRect fill = inset(n.rect, std::min(4 * n.scale, n.rect.height * 0.25f));
      fill.width *= bar->shownValue();
      // At value 0 no fill is added, and the empty track stays visible.
      if (fill.width > 0) addRect(out, fill, kFillColor, fill.height * 0.5f);
    }
    if (const TouchJoystick* stick = o.getComponent<TouchJoystick>();
        stick && stick->isActiveAndEnabled()) {
      const float half = std::min(n.rect.width, n.rect.height) * 0.5f;
      addRect(out, square(n.rect.center(), half), kStickColor, half);
      const Vector2 v = stick->value();
      // The knob's centre travels 0.6 of the base radius and its own radius is 0.4 of it, so for a
      // stick value of length 1 its edge just meets the rim.
      const Vector2 knob(n.rect.center().x + v.x * half * 0.6f,
                         n.rect.center().y + v.y * half * 0.6f);
      addRect(out, square(knob, half * 0.4f), kKnobColor, half * 0.4f);
    }
    // Without a background the touch button is a round shape like the stick's base, turning to the
    // stronger knob colour while held.
    if (touch && !hasBackground) {
      const float half = std::min(n.rect.width, n.rect.height) * 0.5f;
      addRect(out, square(n.rect.center(), half), touch->pointerHeld() ? kKnobColor : kStickColor,
              half);
      // An object with its own Label brings its own caption, so the button's name is left out and
      // the two do not overlap.
      if (!o.getComponent<Label>())
        addText(out, n.rect, touch->buttonName, Color::white(), half * 0.45f, 1, 1);
    }
    // The label comes last so that its text lies over the shapes of the same node.
    if (const Label* label = o.getComponent<Label>(); label && label->isActiveAndEnabled())
      paintLabel(*label, n, out);
  }
  return out;
}

}  // namespace mc

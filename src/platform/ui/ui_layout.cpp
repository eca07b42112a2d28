/*
 * Turns the world's root trees into one flat list of placed nodes and finds the node under a
 * point. The roots are sorted first, the safe area is measured from the banners, and then each
 * tree is walked depth first, with every rectangle serving as the parent of the level below. List
 * order is draw order, which pickUi relies on when it searches from the back. Nodes hold plain
 * object pointers, so a list is good only while those objects live.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace mc {

namespace {

// Places of the ad views, which come without a layout: banners at their anchor (kept in the
// view's position as fractions of the screen), full-screen ads over everything.
bool adLayout(const Object& o, RectPlacement& out) {
  const Image* image = o.getComponent<Image>();
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  if (!image || image->picture.rfind("ad_", 0) != 0) return false;
  const Vector3 anchor = o.transform().localPosition();
  out = RectPlacement{};
  if (image->picture == "ad_banner" || image->picture == "ad_rect") {
    out.anchorMin = out.anchorMax = out.pivot = {anchor.x, anchor.y};
    const bool smart = o.name() == "AdSmartBanner";
    out.size = image->picture == "ad_rect" ? Vector2{300, 250} : Vector2{smart ? 1280.0f : 320, 50};
    // A smart banner spans its parent from edge to edge, so its own width must drop to 0 or it
    // would be added to the span.
    if (smart) out.anchorMin.x = 0, out.anchorMax.x = 1, out.size.x = 0;
  } else if (image->picture == "ad_close") {
    out.anchorMin = out.anchorMax = out.pivot = {1, 1};
    out.offset = {-16, -16};
    out.size = {72, 72};
  } else {
    out.anchorMin = {0, 0};
    out.anchorMax = {1, 1};
    out.size = {0, 0};
  }
  return true;
}

// The part of `r` inside `clip`; empty (zero size) when they do not meet.
UiRect intersect(const UiRect& r, const UiRect& clip) {
  const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
  const float x1 = std::min(r.x + r.width, clip.x + clip.width);
  const float y1 = std::min(r.y + r.height, clip.y + clip.height);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void layoutTree(Object& o, const UiRect& parent, float scale, const UiRect& safe,
                std::vector<UiNode>& out) {
  // Leaving here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy() || o.destroying()) return;
  UiRect rect = parent;
  RectPlacement adPlace;
  // A disabled layout counts as none. Only the parent's rectangle is cut to the safe area, and
  // children inherit the result through `rect`.
  if (const RectLayout* l = o.getComponent<RectLayout>(); l && l->isActiveAndEnabled())
    rect = placeRect(*l, l->safeArea ? intersect(parent, safe) : parent, scale);
  else if (adLayout(o, adPlace))
    rect = placeRect(adPlace, parent, scale);
  out.push_back({&o, rect, scale});
  for (Transform* child : o.transform().children())
    layoutTree(child->object(), rect, scale, safe, out);
}

bool isAdView(const Object& o) {
  const Image* image = o.getComponent<Image>();
  return image && image->picture.rfind("ad_", 0) == 0;
}

float rootScale(const Object& root, const Screen& screen) {
  static const Canvas defaults;
  const Canvas* canvas = root.getComponent<Canvas>();
  return (canvas ? *canvas : defaults)
      .scaleFor(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

}  // namespace

UiRect uiSafeArea(World& world, const Screen& screen) {
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  float top = 0, bottom = 0;
  for (Object* r : world.roots()) {
    if (!r->activeInHierarchy() || r->destroying()) continue;
    const Image* image = r->getComponent<Image>();
    RectPlacement place;
    if (!image || image->picture != "ad_banner" || !adLayout(*r, place)) continue;
    // Uses the same placement and scale as layoutTree does for a banner without a layout, so the
    // band matches the place where the banner is shown.
    const UiRect b = placeRect(place, {0, 0, w, h}, rootScale(*r, screen));
    // Half a pixel of slack for the rounding of fractional scales.
    if (b.y + b.height >= h - 0.5f) top = std::max(top, h - b.y);
    // Several banners on one edge do not add up; the deepest band counts. At scale 1, a 50 unit
    // banner at the bottom gives 0 + 50 = 50.
    if (b.y <= 0.5f) bottom = std::max(bottom, b.y + b.height);
  }
  top = std::clamp(top, 0.0f, h);
  // The bottom band gets only what the top one leaves, so the free height cannot go negative: with
  // h 60 and two bands of 50, the top keeps 50, the bottom 10, and 0 is left.
  bottom = std::clamp(bottom, 0.0f, h - top);
  return {0, bottom, w, h - top - bottom};
}

std::vector<UiNode> layoutUi(World& world, const Screen& screen) {
  struct Root {
    Object* object;
    int order;
  };
  std::vector<Root> roots;
  for (Object* r : world.roots()) {
    if (!r->activeInHierarchy() || r->destroying()) continue;
    const Canvas* canvas = r->getComponent<Canvas>();
    // Ads cover the game's own UI, as the network's views do on a phone.
    roots.push_back({r, canvas ? canvas->sortOrder : isAdView(*r) ? 1000 : 0});
  }
  // The sort must be stable so that roots of equal order stay in the world's root order from frame
  // to frame.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Root& a, const Root& b) { return a.order < b.order; });
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const UiRect safe = uiSafeArea(world, screen);
  std::vector<UiNode> out;
  for (const Root& r : roots)
    layoutTree(*r.object, {0, 0, w, h}, rootScale(*r.object, screen), safe, out);
  return out;
}

Object* pickUi(const std::vector<UiNode>& nodes, Vector2 point) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->rect.contains(point)) continue;
    for (auto& c : it->object->components()) {
      const Hooks& h = c->type().hooks;
      // Nodes without a down or click hook let the point through, so a plain label over a button
      // does not block it. A button that is enabled but not interactable is still picked and
      // covers what lies below.
      if (c->isActiveAndEnabled() && (h.onPointerDown || h.onPointerClick)) return it->object;
    }
  }
  return nullptr;
}

}  // namespace mc

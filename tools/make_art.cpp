// Paints the game's pictures (logos, icon, loading art and the placeholder ad creatives) into
// assets/textures. Run by hand after changing it; its output is committed:
//   ./build/release/tools/make_art assets
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/math/color.h"
#include "platform/render/bitmap.h"
#include "platform/render/font.h"

namespace {

using mc::Bitmap;
using mc::Color;

mc::Font font;

void blend(Bitmap& b, int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= b.width || y >= b.height || coverage <= 0) return;
  uint8_t* p = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i)
    p[i] = static_cast<uint8_t>(std::lround((src[i] * a + p[i] / 255.0f * (1 - a)) * 255));
  p[3] = static_cast<uint8_t>(std::lround((a + p[3] / 255.0f * (1 - a)) * 255));
}

void gradient(Bitmap& b, Color top, Color bottom) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      blend(b, x, y, mc::lerp(top, bottom, static_cast<float>(y) / (b.height - 1)), 1);
}

// Rounded rectangle by its centre, half size and corner radius, antialiased.
void box(Bitmap& b, float cx, float cy, float hw, float hh, float r, Color c) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float qx = std::abs(x + 0.5f - cx) - hw + r, qy = std::abs(y + 0.5f - cy) - hh + r;
      const float d =
          std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      blend(b, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void ring(Bitmap& b, float cx, float cy, float radius, float width, Color c) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float d = std::abs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius) - width / 2;
      blend(b, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void text(Bitmap& b, const std::string& s, float cx, float cy, float px, Color c) {
  const mc::Font::Layout l = font.layout(s, px, 0);
  const auto& atlas = font.atlas();
  const float left = cx - l.width / 2, top = cy - l.height / 2;
  for (const auto& q : l.quads)
    for (int y = static_cast<int>(top + q.y0); y <= static_cast<int>(top + q.y1); ++y)
      for (int x = static_cast<int>(left + q.x0); x <= static_cast<int>(left + q.x1); ++x) {
        const float u = q.u0 + (x + 0.5f - left - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0);
        const float v = q.v0 + (y + 0.5f - top - q.y0) / (q.y1 - q.y0) * (q.v1 - q.v0);
        const int ax =
            std::clamp(static_cast<int>(u * mc::Font::kAtlasSize), 0, mc::Font::kAtlasSize - 1);
        const int ay =
            std::clamp(static_cast<int>(v * mc::Font::kAtlasSize), 0, mc::Font::kAtlasSize - 1);
        blend(b, x, y, c, atlas[static_cast<size_t>(ay) * mc::Font::kAtlasSize + ax] / 255.0f);
      }
}

// Yellow and black stripes round a dark field: plainly not a real advert.
Bitmap placeholderAd(int w, int h, const std::string& caption) {
  Bitmap b = Bitmap::filled(w, h, {0.1f, 0.1f, 0.12f, 1});
  const int border = std::max(6, std::min(w, h) / 14);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < border || y < border || x >= w - border || y >= h - border)
        blend(b, x, y,
              ((x + y) / (border * 2)) % 2 ? Color(0.1f, 0.1f, 0.1f, 1) : Color(1, 0.82f, 0.1f, 1),
              1);
  // The view's own label says what it is in the middle; the caption goes below it.
  if (!caption.empty()) text(b, caption, w / 2.0f, h * 0.75f, w / 16.0f, {1, 0.82f, 0.1f, 1});
  return b;
}

bool save(const Bitmap& b, const std::string& dir, const std::string& name) {
  std::string error;
  if (!b.writePng(dir + "/textures/" + name + ".png", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_art ASSETS_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string error;
  if (!font.load(dir + "/fonts/DejaVuSans-Bold.ttf", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const Color gold{1, 0.82f, 0.3f, 1}, orange{0.96f, 0.55f, 0.12f, 1};
  bool ok = true;

  Bitmap logo = Bitmap::filled(512, 256, Color::clear());
  ring(logo, 128, 128, 70, 18, orange);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159f / 4;
    box(logo, 128 + std::cos(a) * 86, 128 + std::sin(a) * 86, 12, 12, 4, orange);
  }
  text(logo, "MC", 128, 128, 56, {1, 1, 1, 1});
  text(logo, "MC GAMES", 360, 128, 52, {1, 1, 1, 1});
  ok &= save(logo, dir, "maker_logo");

  Bitmap title = Bitmap::filled(1024, 256, Color::clear());
  text(title, "MECH CITY", 516, 136, 150, {0, 0, 0, 0.6f});
  text(title, "MECH CITY", 512, 128, 150, gold);
  ok &= save(title, dir, "game_title");

  Bitmap icon = Bitmap::filled(256, 256, Color::clear());
  box(icon, 128, 128, 120, 120, 40, orange);
  box(icon, 128, 112, 84, 60, 20, {0.15f, 0.17f, 0.25f, 1});
  ring(icon, 96, 108, 16, 10, {0.4f, 0.9f, 1, 1});
  ring(icon, 160, 108, 16, 10, {0.4f, 0.9f, 1, 1});
  box(icon, 128, 200, 48, 10, 5, {0.15f, 0.17f, 0.25f, 1});
  box(icon, 128, 24, 8, 20, 4, {0.15f, 0.17f, 0.25f, 1});
  ok &= save(icon, dir, "game_icon");

  Bitmap city(Bitmap::filled(512, 288, Color::clear()));
  gradient(city, {0.1f, 0.12f, 0.3f, 1}, {0.9f, 0.45f, 0.2f, 1});
  for (int i = 0; i < 16; ++i) {
    const float w = 14 + (i * 37 % 23), h = 50 + (i * 53 % 120);
    box(city, 16 + i * 32.0f, 288 - h / 2, w, h / 2, 0, {0.06f, 0.06f, 0.1f, 1});
  }
  ok &= save(city, dir, "loading_overlay");

  Bitmap loading = Bitmap::filled(256, 256, {0.06f, 0.08f, 0.14f, 0.9f});
  ring(loading, 128, 128, 60, 14, {1, 1, 1, 0.25f});
  ring(loading, 128, 68, 10, 14, orange);
  ok &= save(loading, dir, "ad_loading");

  ok &= save(placeholderAd(640, 100, ""), dir, "ad_banner");
  ok &= save(placeholderAd(600, 500, "PLACEHOLDER CREATIVE"), dir, "ad_rect");
  ok &= save(placeholderAd(1280, 720, "PLACEHOLDER CREATIVE"), dir, "ad_fullscreen");

  Bitmap close = Bitmap::filled(128, 128, Color::clear());
  box(close, 64, 64, 58, 58, 58, {0.8f, 0.2f, 0.2f, 1});
  text(close, "X", 64, 64, 72, {1, 1, 1, 1});
  ok &= save(close, dir, "ad_close");

  // The options button: a white gear, tinted by the button's look.
  Bitmap gear = Bitmap::filled(128, 128, Color::clear());
  ring(gear, 64, 64, 30, 20, {1, 1, 1, 1});
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159f / 4;
    box(gear, 64 + std::cos(a) * 46, 64 + std::sin(a) * 46, 10, 10, 3, {1, 1, 1, 1});
  }
  ok &= save(gear, dir, "ui_gear");
  return ok ? 0 : 1;
}

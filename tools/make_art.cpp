// Paints the game's pictures (logos, icon, loading art, the menu's choice cards and the
// placeholder ad creatives) into assets/textures, or into OUT_DIR/textures. Run by hand after
// changing it; its output is committed, and a test checks that it is what the tool paints:
//   ./build/release/tools/make_art assets [OUT_DIR]
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "choice_looks.h"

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

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

Color rgb(const mc::looks::Rgb& c, float a = 1) {
  return {c.r, c.g, c.b, a};
}

// The robot from the front in one of its colour schemes, on a clear 256 x 256 card.
Bitmap robotPicture(const mc::looks::RobotScheme& s) {
  Bitmap b = Bitmap::filled(256, 256, Color::clear());
  const Color armour = rgb(s.armour), frame = rgb(s.frame);
  box(b, 98, 196, 14, 40, 6, frame);  // legs
  box(b, 158, 196, 14, 40, 6, frame);
  box(b, 98, 240, 22, 9, 4, armour);  // feet
  box(b, 158, 240, 22, 9, 4, armour);
  box(b, 128, 150, 40, 14, 6, frame);  // pelvis
  box(b, 62, 104, 13, 42, 6, frame);   // arms
  box(b, 194, 104, 13, 42, 6, frame);
  box(b, 62, 152, 16, 14, 6, armour);  // hands
  box(b, 194, 152, 16, 14, 6, armour);
  box(b, 128, 100, 52, 42, 12, armour);  // torso
  ring(b, 128, 100, 12, 9, rgb(s.glow));
  box(b, 128, 40, 30, 24, 10, armour);  // head
  box(b, 128, 40, 22, 7, 3, rgb(s.visor));
  return b;
}

// The dragon from the side: green body, pale belly, violet wings, yellow eye.
Bitmap dragonPicture() {
  Bitmap b = Bitmap::filled(256, 256, Color::clear());
  const Color body{0.2f, 0.5f, 0.3f, 1}, dark{0.15f, 0.3f, 0.2f, 1}, wing{0.3f, 0.25f, 0.45f, 1};
  for (int i = 0; i < 6; ++i)  // the tail, thinning to its tip
    box(b, 70 - i * 11.0f, 160 + i * 9.0f, 14 - i * 1.5f, 10 - i * 1.2f, 6, dark);
  for (int i = 0; i < 5; ++i)  // the wing, a fan of feathers up and back
    box(b, 110 + i * 6.0f, 96 - i * 12.0f, 36 - i * 5.0f, 8, 4, wing);
  box(b, 128, 160, 58, 32, 28, body);
  box(b, 132, 174, 44, 14, 12, {0.75f, 0.7f, 0.4f, 1});
  box(b, 96, 204, 10, 22, 5, dark);  // feet
  box(b, 160, 204, 10, 22, 5, dark);
  box(b, 178, 118, 14, 34, 10, body);  // neck
  box(b, 198, 80, 30, 18, 12, body);   // head
  ring(b, 206, 74, 4, 5, {1, 0.9f, 0.1f, 1});
  return b;
}

// The city's skyline under one of its lights: sky to fog, the buildings in the ambient light and
// the sun at its height.
Bitmap cityPicture(const mc::looks::CityLight& l) {
  Bitmap b = Bitmap::filled(320, 200, Color::clear());
  gradient(b, rgb(l.sky), rgb(l.fog));
  for (int i = 0; i < 10; ++i) {
    const float w = 12 + (i * 37 % 13), h = 40 + (i * 53 % 90);
    const float shade = 0.55f + (i * 29 % 7) / 20.0f;
    const Color c{l.ambient.r * shade, l.ambient.g * shade, l.ambient.b * shade, 1};
    box(b, 16 + i * 32.0f, 180 - h / 2, w, h / 2, 0, c);
  }
  box(b, 160, 190, 160, 10, 0, {0.15f, 0.15f, 0.17f, 1});
  // In front of the skyline, so that a low sun still shows.
  const float sunY = 136 - l.sunPitch * 2.1f;
  ring(b, 270, sunY, 10, 20, rgb(l.sun));
  box(b, 270, sunY, 9, 9, 9, rgb(l.sun));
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
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_art ASSETS_DIR [OUT_DIR]\n");
    return 2;
  }
  const std::string dir = argc == 3 ? argv[2] : argv[1];
  std::string error;
  if (!font.load(std::string(argv[1]) + "/fonts/DejaVuSans-Bold.ttf", error)) {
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

  // The menu's choice cards: the player's forms, the robot's colour schemes, the city's lights.
  ok &= save(robotPicture(mc::looks::kRobotSchemes[0]), dir, "choice_robot");
  ok &= save(dragonPicture(), dir, "choice_dragon");
  for (const mc::looks::RobotScheme& scheme : mc::looks::kRobotSchemes)
    ok &= save(robotPicture(scheme), dir, "choice_colors_" + lower(scheme.name));
  for (const mc::looks::CityLight& light : mc::looks::kCityLights)
    ok &= save(cityPicture(light), dir, "choice_city_" + lower(light.name));

  // The zone combatants' health bars: the left half full, the right half empty; the bar shows
  // half the texture (scale 0.5) and scrolls it from 1 (full) to 0.5 (empty).
  const struct {
    const char* name;
    Color full;
  } bars[] = {{"zone_bar_healthy", {0.2f, 0.85f, 0.3f, 1}},
              {"zone_bar_wounded", {0.95f, 0.75f, 0.15f, 1}},
              {"zone_bar_critical", {0.9f, 0.15f, 0.12f, 1}}};
  for (const auto& bar : bars) {
    Bitmap b = Bitmap::filled(256, 32, {0.12f, 0.12f, 0.14f, 1});
    box(b, 64, 16, 64, 13, 0, bar.full);
    box(b, 64, 8, 64, 3, 0, {1, 1, 1, 0.25f});
    ok &= save(b, dir, bar.name);
  }

  // The shooting stand's crosshair: a ring and four ticks, white on a dark edge so it shows on
  // sky and ground alike.
  Bitmap crosshair = Bitmap::filled(64, 64, Color::clear());
  for (const auto& [c, grow] :
       {std::pair{Color{0, 0, 0, 0.6f}, 2.0f}, std::pair{Color::white(), 0.0f}}) {
    ring(crosshair, 32, 32, 14, 3 + grow, c);
    box(crosshair, 32, 8, 1.5f + grow / 2, 6 + grow / 2, 0, c);
    box(crosshair, 32, 56, 1.5f + grow / 2, 6 + grow / 2, 0, c);
    box(crosshair, 8, 32, 6 + grow / 2, 1.5f + grow / 2, 0, c);
    box(crosshair, 56, 32, 6 + grow / 2, 1.5f + grow / 2, 0, c);
  }
  ok &= save(crosshair, dir, "crosshair");
  return ok ? 0 : 1;
}

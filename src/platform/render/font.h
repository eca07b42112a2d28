#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

// A TrueType font baked once into an 8-bit coverage atlas; lays text out as textured quads.
// A font file that cannot be read leaves the font empty (every glyph a blank advance).
class Font {
 public:
  struct Quad {
    float x0, y0, x1, y1;  // pixels, y down from the top of the laid-out block
    float u0, v0, u1, v1;  // atlas coordinates
    int line;
  };
  struct Layout {
    std::vector<Quad> quads;
    float width = 0, height = 0;  // of the whole block
    std::vector<float> lineWidths;
  };

  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakedPixels = 48;
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // False (and `error` set, naming the file) when the file is missing, not a regular file of
  // at most kMaxFileBytes, or not a TrueType font whose tables hold together (see font_check.h).
  bool load(const std::string& path, std::string& error);
  // The same from the bytes of a font file; `name` stands for the file in `error`.
  bool bake(const std::vector<unsigned char>& file, const std::string& name, std::string& error);
  bool loaded() const { return !atlas_.empty(); }
  const std::vector<unsigned char>& atlas() const { return atlas_; }

  // Text in UTF-8 at `pixels` height, broken into lines at '\n' and, when `maxWidth` > 0, at
  // spaces so no line is wider than it; each line starts at x 0.
  Layout layout(std::string_view text, float pixels, float maxWidth) const;
  float lineHeight(float pixels) const { return pixels * lineGap_; }

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // offsets at the baked size, from the pen on the baseline
    float u0, v0, u1, v1;
    float advance;
  };
  static constexpr int kFirst = 32, kCount = 224;  // Latin-1 from space

  const Glyph* glyph(unsigned code) const;
  float wordWidth(std::string_view word, float scale) const;

  std::vector<unsigned char> atlas_;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0.8f, lineGap_ = 1.2f;  // over the baked size
};

}  // namespace mc

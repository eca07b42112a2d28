/*
 * Bakes a fixed range of characters from a TrueType font into one atlas and lays out text as
 * textured quads. load reads the file and hands its bytes to bake, which fills the atlas, glyphs
 * and metrics; layout reads these while it decodes UTF-8 and wraps words. bake assigns the members
 * only after its last step that can fail, so a failed bake leaves an earlier font in use.
 */
#include "platform/render/font.h"

#include "platform/render/binary_file.h"
#include "platform/render/font_check.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>

namespace mc {

namespace {

// Decodes one UTF-8 sequence at `i` (advancing it); malformed bytes read as '?'.
unsigned nextCode(std::string_view text, size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  // The lead byte's high bits tell how many bytes follow; a stray continuation byte gives -1, and
  // only that byte is consumed.
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // Keeps the lead byte's payload bits. For 0xC3 0xA9 the mask is 0x1F and leaves 3, then 3 << 6 |
  // 0x29 makes 0xE9.
  unsigned code = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks the sequence is not consumed, so a letter after a cut sequence is still
    // read as itself.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
    code = code << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

}  // namespace

bool Font::load(const std::string& path, std::string& error) {
  std::vector<uint8_t> file;
  std::string why;
  if (!readBinaryFile(path, kMaxFileBytes, file, why)) {
    error = path + ": not a readable TrueType font (" + why + ")";
    return false;
  }
  return bake(file, path, error);
}

bool Font::bake(const std::vector<unsigned char>& bytes, const std::string& name,
                std::string& error) {
  std::vector<unsigned char> file;
  std::string problem;
  // From here stb_truetype works on the rebuilt bytes. `info` points into `file`, which must
  // therefore stay alive and unchanged until the metrics are read.
  if (!rebuildFont(bytes, kFirst, kCount, file, problem)) {
    error = name + ": not a readable TrueType font (" + problem + ")";
    return false;
  }
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, file.data(), 0)) {
    error = name + ": not a readable TrueType font";
    return false;
  }
  std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_packedchar> packed(kCount);
  stbtt_pack_context pack;
  // The 0 stands for tightly packed rows, and the 2 is the padding in pixels that keeps texture
  // filtering from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
    error = name + ": cannot bake the font";
    return false;
  }
  // Affects only ranges packed after it, so it has to precede the packing call.
  stbtt_PackSetOversampling(&pack, 2, 2);
  const bool ok =
      stbtt_PackFontRange(&pack, file.data(), 0, kBakedPixels, kFirst, kCount, packed.data());
  // Runs before the result is tested, so the packer's memory is released on failure as well.
  stbtt_PackEnd(&pack);
  if (!ok) {
    error = name + ": cannot bake the font";
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  // Dividing by the baked size makes the metric a fraction of the text size; layout multiplies it
  // by `pixels`.
  ascent_ = static_cast<float>(ascent) * scale / kBakedPixels;
  // Descent is negative below the baseline, so subtracting it adds its depth.
  lineGap_ = static_cast<float>(ascent - descent + gap) * scale / kBakedPixels;
  glyphs_.clear();
  for (int c = 0; c < kCount; ++c) {
    // The pen restarts at 0 for each glyph, which makes the quad relative to the pen position that
    // layout adds later.
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, c, &x, &y, &q, 0);
    glyphs_.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[c].xadvance});
  }
  atlas_ = std::move(atlas);
  return true;
}

const Font::Glyph* Font::glyph(unsigned code) const {
  if (glyphs_.empty()) return nullptr;
  // The substitute is looked up like any other code, so the baked range must contain '?'.
  if (code < kFirst || code >= kFirst + kCount) code = '?';
  return &glyphs_[code - kFirst];
}

float Font::wordWidth(std::string_view word, float scale) const {
  float w = 0;
  for (size_t i = 0; i < word.size();)
    if (const Glyph* g = glyph(nextCode(word, i))) w += g->advance * scale;
  return w;
}

Font::Layout Font::layout(std::string_view text, float pixels, float maxWidth) const {
  Layout out;
  const float scale = pixels / kBakedPixels;
  const float lineStep = lineHeight(pixels);
  const float space = glyph(' ') ? glyph(' ')->advance * scale : pixels * 0.3f;
  // Puts the first baseline one ascent below the top, so y grows downwards from the top of the
  // text.
  float x = 0, baseline = ascent_ * pixels;
  int lines = 1;
  out.lineWidths.push_back(0);
  auto newLine = [&] {
    x = 0, baseline += lineStep, ++lines;
    out.lineWidths.push_back(0);
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      newLine();
      ++i;
      continue;
    }
    if (text[i] == ' ') {
      // Only the pen moves, so trailing spaces do not count towards the line's width.
      x += space, ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    // With maxWidth 100 and the pen at 80, a word 30 wide moves to a new line. At x 0 a word that
    // is too wide stays there and runs over, as a break would gain nothing; a maxWidth of 0 turns
    // wrapping off.
    if (maxWidth > 0 && x > 0 && x + wordWidth(word, scale) > maxWidth) newLine();
    for (size_t j = 0; j < word.size();) {
      const Glyph* g = glyph(nextCode(word, j));
      if (!g) {
        // No font: every character takes a space's room, so the text shows as a block.
        x += space;
        out.lineWidths.back() = x;
        out.width = std::max(out.width, x);
        continue;
      }
      // A glyph without width adds no quad but still advances the pen.
      if (g->x1 > g->x0)
        out.quads.push_back({x + g->x0 * scale, baseline + g->y0 * scale, x + g->x1 * scale,
                             baseline + g->y1 * scale, g->u0, g->v0, g->u1, g->v1, lines - 1});
      x += g->advance * scale;
      out.lineWidths.back() = x;
      out.width = std::max(out.width, x);
    }
    i = end;
  }
  // The count starts at 1, so empty text is one line high.
  out.height = static_cast<float>(lines) * lineStep;
  return out;
}

}  // namespace mc

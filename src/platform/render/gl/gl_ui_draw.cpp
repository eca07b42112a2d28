#include <algorithm>
#include <iterator>

#include "platform/render/gl/gl_render_backend.h"

namespace mc {

namespace {

struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  float localX, localY, halfW, halfH;
  float radius, mode;
};

// The shader's modes (vStyle.y).
constexpr float kSolid = 0, kPicture = 1, kCoverage = 2;
// UiDrawCommand's alignments: 0 left/bottom, 1 centre, 2 right/top.
constexpr int kAlignStart = 0, kAlignEnd = 2;
// Text has a drop shadow of this share of its alpha, offset by this share of its size (at
// least a pixel).
constexpr float kTextShadowAlpha = 0.45f, kTextDrop = 0.06f;
// The UI shader's attributes, at locations 0 to 4 in this order: position, texture
// coordinates, colour, shape (position in the rect and its half size), style (radius, mode).
constexpr GLint kUiAttributeSizes[] = {2, 2, 4, 4, 2};
constexpr size_t kUiFloats = [] {
  size_t n = 0;
  for (GLint size : kUiAttributeSizes) n += static_cast<size_t>(size);
  return n;
}();
static_assert(kUiFloats * sizeof(float) == sizeof(UiVertex), "the attributes cover the vertex");

// Two triangles over (x0, y0)-(x1, y1) with the shape of `shape` (the whole rect of a rounded
// box, so its corners fall off smoothly).
void addQuad(std::vector<UiVertex>& out, float x0, float y0, float x1, float y1, float u0, float v0,
             float u1, float v1, Color c, const UiRect& shape, float radius, float mode) {
  const float cx = shape.x + shape.width * 0.5f, cy = shape.y + shape.height * 0.5f;
  const float hw = shape.width * 0.5f, hh = shape.height * 0.5f;
  auto vertex = [&](float x, float y, float u, float v) {
    return UiVertex{x, y, u, v, c.r, c.g, c.b, c.a, x - cx, y - cy, hw, hh, radius, mode};
  };
  const UiVertex a = vertex(x0, y0, u0, v1), b = vertex(x1, y0, u1, v1);
  const UiVertex d = vertex(x1, y1, u1, v0), e = vertex(x0, y1, u0, v0);
  out.insert(out.end(), {a, b, d, a, d, e});
}

}  // namespace

void GlRenderBackend::drawGui(const Screen& screen, const GuiDrawList& gui) {
  gui_.clear();
  for (const GuiCommand& c : gui.commands()) {
    UiDrawCommand d;
    d.kind = c.kind == GuiCommand::Kind::Texture ? UiDrawCommand::Kind::Image
                                                 : UiDrawCommand::Kind::Rect;
    // The GUI list counts from the top-left corner.
    d.rect = {c.rect.x, static_cast<float>(screen.height) - c.rect.y - c.rect.height, c.rect.width,
              c.rect.height};
    d.texture = c.texture;
    d.color = c.color;
    gui_.push_back(std::move(d));
  }
}

// One case per kind of UI draw command, batched into runs of one texture in the same pass.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
int GlRenderBackend::drawUi(std::vector<UiDrawCommand> commands, const Screen& screen) {
  commands.insert(commands.end(), gui_.begin(), gui_.end());
  gui_.clear();
  ensureTarget(screen);
  std::vector<UiVertex> vertices;
  struct Run {
    GLuint texture;
    size_t first, count;
  };
  std::vector<Run> runs;
  auto close = [&] {
    if (!runs.empty()) runs.back().count = vertices.size() - runs.back().first;
  };
  auto use = [&](GLuint texture) {
    if (!runs.empty() && runs.back().texture == texture) return;
    close();
    runs.push_back({texture, vertices.size(), 0});
  };
  const GLuint white = textures_.white();
  const GLuint atlas = font_.loaded()
                           ? textures_.coverage("\x01font", Font::kAtlasSize, font_.atlas().data())
                           : white;
  for (const UiDrawCommand& d : commands) {
    const UiRect& r = d.rect;
    if (d.kind == UiDrawCommand::Kind::Rect) {
      use(white);
      addQuad(vertices, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, d.color, r, d.radius,
              kSolid);
    } else if (d.kind == UiDrawCommand::Kind::Image) {
      use(textures_.get(d.texture));
      UiRect p = r;
      if (d.preserveAspect && d.u1 > 0) {
        // Fit the whole picture's box, then cut it to the fill again.
        p = fitAspect({r.x, r.y, r.width / d.u1, r.height}, textures_.aspect(d.texture));
        p.width *= d.u1;
      }
      addQuad(vertices, p.x, p.y, p.x + p.width, p.y + p.height, 0, 0, d.u1, 1, d.color, p, 0,
              kPicture);
    } else if (!d.text.empty()) {
      use(atlas);
      const Font::Layout text = font_.layout(d.text, d.fontPixels, r.width);
      const float top = d.alignY == kAlignEnd     ? r.y + r.height
                        : d.alignY == kAlignStart ? r.y + text.height
                                                  : r.y + (r.height + text.height) * 0.5f;
      const Color shadow{0, 0, 0, d.color.a * kTextShadowAlpha};
      const float drop = std::max(1.0f, d.fontPixels * kTextDrop);
      for (int pass = 0; pass < 2; ++pass)
        for (const Font::Quad& q : text.quads) {
          const float lineW = text.lineWidths[static_cast<size_t>(q.line)];
          const float left = d.alignX == kAlignStart ? r.x
                             : d.alignX == kAlignEnd ? r.x + r.width - lineW
                                                     : r.x + (r.width - lineW) * 0.5f;
          const float off = pass == 0 ? drop : 0;
          const UiRect glyph{left + q.x0 + off, top - q.y1 - off, q.x1 - q.x0, q.y1 - q.y0};
          if (font_.loaded())
            addQuad(vertices, glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height, q.u0,
                    q.v0, q.u1, q.v1, pass == 0 ? shadow : d.color, glyph, 0, kCoverage);
        }
      if (!font_.loaded() && text.width > 0) {
        // Without a font the text still shows where it is, as a block of its colour.
        use(white);
        addQuad(vertices, r.x, top - text.height, r.x + std::min(text.width, r.width), top, 0, 0, 1,
                1, d.color, r, 0, kSolid);
      }
    }
  }
  close();
  if (vertices.empty()) return 0;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, targetWidth_, targetHeight_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(targetWidth_),
              static_cast<float>(targetHeight_));
  glUniform1i(glGetUniformLocation(uiProgram_, "uTexture"), 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
               vertices.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  size_t offset = 0;
  for (GLuint a = 0; a < std::size(kUiAttributeSizes); ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, kUiAttributeSizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(kUiAttributeSizes[a]);
  }
  glActiveTexture(GL_TEXTURE0);
  for (const Run& run : runs) {
    if (run.count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  return static_cast<int>(runs.size());
}

}  // namespace mc

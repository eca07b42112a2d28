/*
 * Stands in for a display by counting draws, keeping a copy of the latest GUI commands and
 * answering pixel reads with the clear colour.
 */
#include "platform/render/null_render_backend.h"

#include <algorithm>

#include "platform/render/particle_emitter.h"

namespace mc {

RenderStats NullRenderBackend::draw(const DrawList& list) {
  RenderStats stats = RenderStats::of(list);
  int drawn = 0;
  for (const ParticleEmitter* e : list.emitters) {
    stats.particles += static_cast<int>(e->particles().size());
    drawn += e->particles().empty() ? 0 : 1;
  }
  // Each camera draws the lot again, and emitters without particles cost nothing: 2 cameras, 3
  // renderers, 1 text and 1 emitter with live particles give 10 calls.
  stats.drawCalls = stats.cameras * (stats.renderers + stats.texts + drawn);
  return stats;
}

void NullRenderBackend::drawGui(const Screen& /*screen*/, const GuiDrawList& gui) {
  recordedGui_ = gui.commands();
}

Bitmap NullRenderBackend::readPixels(const Screen& screen, Color clearColor, int x, int y,
                                     int width, int height) {
  Bitmap image = Bitmap::filled(width, height, Color::clear());
  const uint32_t clear = Bitmap::pack(clearColor);
  // Bitmap rows run from the top; screen rows from the bottom.
  for (int row = 0; row < image.height; ++row) {
    const int screenY = y + (image.height - 1 - row);
    if (screenY < 0 || screenY >= screen.height) continue;
    // Columns off the screen stay Color::clear(). With x = -2 and a width of 5 on a wide screen,
    // columns 2 to 4 are filled; a rectangle wholly outside leaves from >= to and fills none.
    const int from = std::max(0, -x), to = std::min(image.width, screen.width - x);
    for (int col = from; col < to; ++col) image.setPixel(col, row, clear);
  }
  return image;
}

}  // namespace mc

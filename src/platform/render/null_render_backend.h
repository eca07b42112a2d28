#pragma once

#include "platform/render/render_backend.h"

namespace mc {

// Headless rendering: counts what would be drawn; the render target holds the clear colour.
class NullRenderBackend : public RenderBackend {
 public:
  RenderStats draw(const DrawList& list) override;
  Bitmap readPixels(const Screen& screen, Color clearColor, int x, int y, int width,
                    int height) override;
};

}  // namespace mc

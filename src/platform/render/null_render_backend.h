#pragma once

#include "platform/render/render_backend.h"

namespace mc {

// Headless rendering: counts what would be drawn and records the GUI draws; the render target
// holds the clear colour.
class NullRenderBackend : public RenderBackend {
 public:
  RenderStats draw(const DrawList& list) override;
  void drawGui(const Screen& screen, const GuiDrawList& gui) override;
  // The GUI draws of the latest frame.
  const std::vector<GuiCommand>& recordedGui() const { return recordedGui_; }
  Bitmap readPixels(const Screen& screen, Color clearColor, int x, int y, int width,
                    int height) override;

 private:
  std::vector<GuiCommand> recordedGui_;
};

}  // namespace mc

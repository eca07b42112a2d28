#pragma once

#include "platform/render/render_backend.h"

namespace mc {

// Headless rendering: counts what would be drawn and records the GUI draws; the render target
// holds the clear colour. It leaves particles unsimulated (nothing would show them), unless made
// to simulate them, for tests that count them.
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(bool simulateParticles = false)
      : simulateParticles_(simulateParticles) {}
  RenderStats draw(const DrawList& list) override;
  bool drawsParticles() const override { return simulateParticles_; }
  void drawGui(const Screen& screen, const GuiDrawList& gui) override;
  // The GUI draws of the latest frame.
  const std::vector<GuiCommand>& recordedGui() const { return recordedGui_; }
  Bitmap readPixels(const Screen& screen, Color clearColor, int x, int y, int width,
                    int height) override;

 private:
  bool simulateParticles_;
  std::vector<GuiCommand> recordedGui_;
};

}  // namespace mc

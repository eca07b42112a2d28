#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_particles.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_backend.h"
#include "platform/render/ui_draw_command.h"

namespace mc {

class World;

// Draws the render state with OpenGL into an off-screen image the size of the screen: one
// shadow map for the draw list's sun (the scene's or the default one), then every renderer lit
// (ambient plus the light), fogged by distance, in one instanced draw per mesh and texture. The
// drawn UI goes on top; present() copies the image to the window. Needs a current GL 3.3 context.
class GlRenderBackend : public RenderBackend {
 public:
  explicit GlRenderBackend(World& world);
  ~GlRenderBackend() override;
  // False (with the reason) when the context lacks what the renderer needs.
  bool init(std::string& error);

  RenderStats draw(const DrawList& list) override;
  bool drawsParticles() const override { return true; }
  Bitmap readPixels(const Screen& screen, Color clearColor, int x, int y, int width,
                    int height) override;

  // Keeps the frame's immediate-mode GUI list to draw over the UI in drawUi.
  void drawGui(const Screen& screen, const GuiDrawList& gui) override;
  // Draws the UI over the latest frame, then the kept GUI list; returns the draw calls it took.
  int drawUi(std::vector<UiDrawCommand> commands, const Screen& screen);
  // Copies the image to the window's framebuffer of that size (letterboxed if they differ).
  void present(int windowWidth, int windowHeight);

  // The GL renderer's name (the driver, software or hardware).
  static std::string deviceName();
  // Waits until the GPU has finished the frame (for timing).
  static void finish();

  static constexpr int kShadowMapSize = 2048;

 private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
    float offset[4];  // texture offset x, y, then scale x, y
  };

  void ensureTarget(const Screen& screen);
  void buildBatches(const DrawList& list);
  int drawBatches(bool shadowPass);
  void uploadInstances();

  World& world_;
  GlTextures textures_;
  GlParticles particles_;
  Font font_;
  std::array<Mesh, kPrimitiveMeshNames.size()> meshes_{};  // by PrimitiveMesh
  GLuint litProgram_ = 0, shadowProgram_ = 0, uiProgram_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  GLuint shadowFramebuffer_ = 0, shadowMap_ = 0;
  GLuint uiVao_ = 0, uiBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;

  struct Batch {
    int mesh;
    GLuint texture;
    bool transparent;
    std::vector<Instance> instances;
    size_t first = 0;  // into the uploaded instance buffer
  };
  std::vector<Batch> batches_;
  std::vector<Instance> uploaded_;
  std::vector<UiDrawCommand> gui_;
};

}  // namespace mc

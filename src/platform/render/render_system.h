#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/render/render_backend.h"

namespace mc {

class World;

// The render state of the world: screen, cameras, renderers, text meshes, lights. Components
// join while active and enabled; frame step 9 hands them to the backend.
class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  static RenderSystem& of(World& world);
  void render() override;
  // Draws the GUI pass's list over the frame, then starts an empty one.
  void endFrame() override;

  const Screen& screen() const { return screen_; }
  // At least 1 x 1, so projections never divide by zero.
  void setScreenSize(int width, int height);
  Color clearColor = Color::black();
  RenderSettings settings;

  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<TextMesh*>& texts() const { return texts_; }
  // What the latest render drew.
  const RenderStats& lastFrame() const { return stats_; }

  // The immediate-mode GUI list of this frame; components draw into it from onGui.
  GuiDrawList& gui() { return gui_; }
  // The GUI draws the latest frame handed to the backend.
  const GuiDrawList& lastGui() const { return lastGui_; }

  // Lower-left corner (x, y) on the screen; see RenderBackend::readPixels.
  Bitmap readPixels(int x, int y, int width, int height);
  Bitmap screenshot() { return readPixels(0, 0, screen_.width, screen_.height); }

  void setBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }

  void add(Camera& c) { cameras_.push_back(&c); }
  void remove(Camera& c);
  void add(MeshRenderer& r) { renderers_.push_back(&r); }
  void remove(MeshRenderer& r);
  void add(TextMesh& t) { texts_.push_back(&t); }
  void remove(TextMesh& t);
  void add(Light& l) { lights_.push_back(&l); }
  void remove(Light& l);

 private:
  World& world_;
  Screen screen_;
  std::unique_ptr<RenderBackend> backend_;
  RenderStats stats_;
  GuiDrawList gui_, lastGui_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TextMesh*> texts_;
  std::vector<Light*> lights_;
};

}  // namespace mc

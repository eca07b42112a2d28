#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ordered_list.h"
#include "platform/core/world_system.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_backend.h"
#include "platform/render/text_mesh.h"

namespace mc {

class World;

// The render state of the world: screen, cameras, renderers, text meshes, lights, particle
// emitters. Components join while active and enabled; frame step 9 moves the particles on by
// the frame's time (when the backend draws them) and hands it all to the backend.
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
  // The looks of scenes without an Environment; the Shadows option sets `shadows`.
  RenderSettings settings;
  // What the next frame draws with: `settings` with the scene's Environment applied.
  RenderSettings frameSettings() const;
  // The scene's sun (its first active, enabled directional light), else the default sun.
  SunLight sun() const;

  Camera* mainCamera() const;
  // In the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_.items(); }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }
  const std::vector<TextMesh*>& texts() const { return texts_.items(); }
  const std::vector<ParticleEmitter*>& emitters() const { return emitters_.items(); }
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

  // Joining and leaving cost O(1) each, so a scene clear stays linear.
  void add(Camera& c) { cameras_.add(c); }
  void remove(Camera& c) { cameras_.remove(c); }
  void add(MeshRenderer& r) { renderers_.add(r); }
  void remove(MeshRenderer& r) { renderers_.remove(r); }
  void add(TextMesh& t) { texts_.add(t); }
  void remove(TextMesh& t) { texts_.remove(t); }
  void add(Light& l) { lights_.add(l); }
  void remove(Light& l) { lights_.remove(l); }
  void add(Environment& e) { environments_.add(e); }
  void remove(Environment& e) { environments_.remove(e); }
  void add(ParticleEmitter& e) { emitters_.add(e); }
  void remove(ParticleEmitter& e) { emitters_.remove(e); }

 private:
  World& world_;
  Screen screen_;
  std::unique_ptr<RenderBackend> backend_;
  RenderStats stats_;
  GuiDrawList gui_, lastGui_;
  OrderedList<Camera, &Camera::renderSlot_> cameras_;
  OrderedList<MeshRenderer, &MeshRenderer::renderSlot_> renderers_;
  OrderedList<TextMesh, &TextMesh::renderSlot_> texts_;
  OrderedList<Light, &Light::renderSlot_> lights_;
  OrderedList<Environment, &Environment::renderSlot_> environments_;
  OrderedList<ParticleEmitter, &ParticleEmitter::renderSlot_> emitters_;
};

}  // namespace mc

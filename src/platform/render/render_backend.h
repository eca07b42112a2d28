#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/bitmap.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/screen.h"

namespace mc {

class Camera;
class MeshRenderer;
class TextMesh;
class Light;
class ParticleEmitter;

// Scene-wide looks of a frame: the sky behind the scene, ambient light, distance fog (linear
// from `fogStart` to `fogEnd` metres from the camera) and the directional light's shadows.
struct RenderSettings {
  Color skyColor{0.56f, 0.72f, 0.88f, 1};
  Color ambientColor{0.42f, 0.45f, 0.5f, 1};
  Color fogColor{0.7f, 0.78f, 0.86f, 1};
  float fogStart = 60;
  float fogEnd = 260;
  bool shadows = true;
};

// The light the scene's renderers are lit by: the scene's sun, or the default sun when the scene
// has no directional light (a 3D scene is never left in the dark).
struct SunLight {
  Vector3 direction;  // unit, the way the light travels
  Color color;        // colour times intensity
  bool shadows = true;
  bool isDefault = false;

  // Late afternoon from the south-west: long enough shadows to read the ground.
  static SunLight byDefault() {
    return {Vector3(0.35f, -0.8f, 0.48f).normalized(), Color(1, 0.96f, 0.88f, 1), true, true};
  }
};

// What one frame draws: every active, enabled camera, renderer, text mesh, light and particle
// emitter (their particles simulated only for a backend that draws them).
struct DrawList {
  Screen screen;
  Color clearColor;
  const std::vector<Camera*>& cameras;
  const std::vector<MeshRenderer*>& renderers;
  const std::vector<TextMesh*>& texts;
  const std::vector<Light*>& lights;
  const std::vector<ParticleEmitter*>& emitters;
  RenderSettings settings{};
  SunLight sun = SunLight::byDefault();
};

// What a frame drew, as the backend counted it.
struct RenderStats {
  int cameras = 0;
  int renderers = 0;
  int texts = 0;
  int lights = 0;
  int emitters = 0;
  int particles = 0;  // live particles of the emitters (none where they are not simulated)
  int drawCalls = 0;  // null backend: per camera, one per renderer, text mesh and emitter drawn

  // The counts of what the list holds; draw calls left to the backend.
  static RenderStats of(const DrawList& list) {
    RenderStats s;
    s.cameras = static_cast<int>(list.cameras.size());
    s.renderers = static_cast<int>(list.renderers.size());
    s.texts = static_cast<int>(list.texts.size());
    s.lights = static_cast<int>(list.lights.size());
    s.emitters = static_cast<int>(list.emitters.size());
    return s;
  }
};

// Where the render state goes: null (counts only) or a graphics device.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual RenderStats draw(const DrawList& list) = 0;
  // Whether draw() shows particles; only then does the render system simulate them.
  virtual bool drawsParticles() const { return false; }
  // The frame's GUI pass, drawn over what draw() drew (screen pixels, top-left origin).
  virtual void drawGui(const Screen& /*screen*/, const GuiDrawList& /*gui*/) {}
  // The block of `width` x `height` pixels whose lower-left corner is (x, y) on the render
  // target; pixels outside the target read as transparent black.
  virtual Bitmap readPixels(const Screen& screen, Color clearColor, int x, int y, int width,
                            int height) = 0;
};

}  // namespace mc

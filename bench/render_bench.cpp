// Frames of the gameplay scene at 1280x720 and the renderer's cost for 2,000 objects, through
// a hidden window on whatever GL the display offers (Mesa's software GL under Xvfb):
//   xvfb-run -a ./build/release/bench/render_bench
// The label names the GL renderer. `particles` gives the cost per particle. Goal: draw calls follow
// the distinct meshes and textures (materials), not the number of objects. CPU time is the calling
// thread's: with software GL it includes the driver's vertex work, which runs on that thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "flow/game_manager.h"  // links the game, whose components the gameplay scene uses
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_system.h"
#include "platform/window/desktop_window.h"

namespace {

using namespace mc;

DesktopWindow* window() {
  static std::unique_ptr<DesktopWindow> w = [] {
    DesktopWindow::Options o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    DesktopFailure failure;
    auto opened = DesktopWindow::open(o, error, failure);
    if (!opened) std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return opened;
  }();
  return w.get();
}

struct Attached {
  explicit Attached(std::unique_ptr<World> w) : world(std::move(w)) {
    window()->attach(*world);
    RenderSystem::of(*world).setScreenSize(1280, 720);
  }
  ~Attached() { window()->detach(); }
  void frame() {
    window()->beginFrame();
    world->frame(1.0f / 60);
    window()->endFrame();
    GlRenderBackend::finish();
  }
  std::unique_ptr<World> world;
};

std::unique_ptr<World> makeWorld() {
  WorldSettings s;
  s.assetsDir = MECHCITY_ASSETS_DIR;
  return std::make_unique<World>(s);
}

void gameplayFrames(benchmark::State& state) {
  if (!window()) return state.SkipWithError("no display");
  Attached run(makeWorld());
  World& world = *run.world;
  world.scenes().readBuildList();
  world.scenes().loadNow(world.scenes().buildIndexOf("Gameplay"));
  RenderSystem::of(world).settings.shadows = state.range(0) != 0;
  for (int i = 0; i < 10; ++i) run.frame();
  for (auto _ : state) run.frame();
  state.SetItemsProcessed(state.iterations());  // items/s = frames per second
  state.counters["drawCalls"] = window()->lastDrawCalls();
  state.counters["renderers"] = static_cast<double>(RenderSystem::of(world).renderers().size());
  state.SetLabel(GlRenderBackend::deviceName());
}
BENCHMARK(gameplayFrames)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 2,000 boxes, spheres and capsules over `range(0)` textures and seven colours.
void objects2000(benchmark::State& state) {
  if (!window()) return state.SkipWithError("no display");
  Attached run(makeWorld());
  World& world = *run.world;
  Object& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 40, -80});
  cam.transform().lookAt({0, 0, 40});
  cam.addComponent<Camera>();
  world.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
  const char* textures[] = {"",           "game_icon", "ad_banner",  "loading_overlay",
                            "maker_logo", "ad_rect",   "game_title", "ad_close"};
  const int materials = static_cast<int>(state.range(0));
  for (int i = 0; i < 2000; ++i) {
    Object& o = world.createObject("Thing");
    const int row = i / 50;
    o.transform().setPosition(
        {static_cast<float>(i % 50) * 2 - 50, 0.5f, static_cast<float>(row) * 2});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = static_cast<PrimitiveMesh>(i % 3);
    r.material.mainTexture = textures[i % materials];
    r.material.color = {static_cast<float>(i % 7) / 7, 0.5f, 0.5f, 1};
  }
  RenderSystem::of(world).settings.shadows = true;
  for (int i = 0; i < 5; ++i) run.frame();
  for (auto _ : state) run.frame();
  state.counters["drawCalls"] = RenderSystem::of(world).lastFrame().drawCalls;
  state.SetLabel(GlRenderBackend::deviceName());
}
BENCHMARK(objects2000)->ArgName("textures")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// `range(0)` live particles (of 50 emitters, half additive, half alpha) over a ground, moving,
// so each frame simulates, sorts the alpha ones and draws them all: the cost per particle is the
// difference to 0 particles divided by the count.
void particles(benchmark::State& state) {
  if (!window()) return state.SkipWithError("no display");
  Attached run(makeWorld());
  World& world = *run.world;
  Object& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 12, -40});
  cam.transform().lookAt({0, 4, 0});
  cam.addComponent<Camera>();
  world.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
  Object& ground = world.createObject("Ground");
  ground.transform().setLocalScale({80, 1, 80});
  ground.addComponent<MeshRenderer>().mesh = PrimitiveMesh::Plane;
  constexpr int kEmitters = 50;
  const int each = static_cast<int>(state.range(0)) / kEmitters;
  for (int i = 0; i < kEmitters && each > 0; ++i) {
    Object& o = world.createObject("Emitter");
    const int row = i / 10;
    o.transform().setPosition(
        {static_cast<float>(i % 10) * 4 - 18, 2, static_cast<float>(row) * 4});
    auto& e = o.addComponent<ParticleEmitter>();
    e.rate = 0;
    e.burst = each;
    e.maxParticles = each;
    e.lifetime = {1e4f, 1e4f};
    e.speed = {0.05f, 0.2f};
    e.coneAngle = 180;
    e.radius = 1.5f;
    e.size = {0.3f, 0.6f};
    e.blend = i % 2 ? ParticleBlend::Alpha : ParticleBlend::Additive;
    e.colorOverLife = {{{0, Color(1, 0.6f, 0.2f, 0.3f)}, {1, Color(0.2f, 0.2f, 0.2f, 0)}}};
  }
  RenderSystem::of(world).settings.shadows = false;
  for (int i = 0; i < 5; ++i) run.frame();
  for (auto _ : state) run.frame();
  state.counters["particles"] = RenderSystem::of(world).lastFrame().particles;
  state.counters["drawCalls"] = RenderSystem::of(world).lastFrame().drawCalls;
  state.SetLabel(GlRenderBackend::deviceName());
}
BENCHMARK(particles)
    ->ArgName("particles")
    ->Arg(0)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

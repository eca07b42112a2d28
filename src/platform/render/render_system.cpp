/*
 * Collects a world's enabled render components and hands them to a replaceable backend as one draw
 * list per frame. render() first advances the particles if the backend shows them, then works out
 * settings and sun, draws, and keeps the returned counts. endFrame() paints the GUI list over that
 * picture, so it has to come after render(). Where several components compete for one role, the
 * lowest object id wins, whatever order they were enabled in.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/null_render_backend.h"

namespace mc {

RenderSystem::RenderSystem(World& world)
    : world_(world), backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::of(World& world) {
  return world.system<RenderSystem>();
}

void RenderSystem::setScreenSize(int width, int height) {
  screen_.width = std::max(width, 1);
  screen_.height = std::max(height, 1);
}

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
  // A null argument brings back the null backend, so `backend_` can be dereferenced without a
  // check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::render() {
  if (backend_->drawsParticles()) {
    const float dt = world_.time().deltaTime;
    for (ParticleEmitter* e : emitters_.items()) e->advance(dt);
  }
  stats_ =
      backend_->draw({screen_, clearColor, cameras_.items(), renderers_.items(), texts_.items(),
                      lights_.items(), emitters_.items(), frameSettings(), sun()});
}

RenderSettings RenderSystem::frameSettings() const {
  // Works on a copy, so what the Environment applies does not stick in `settings`.
  RenderSettings s = settings;
  const Environment* earliest = nullptr;
  for (const Environment* e : environments_.items())
    if (!earliest || e->object().id() < earliest->object().id()) earliest = e;
  if (earliest) earliest->applyTo(s);
  return s;
}

SunLight RenderSystem::sun() const {
  const Light* first = nullptr;
  for (const Light* l : lights_.items())
    if (l->type == LightType::Directional && (!first || l->object().id() < first->object().id()))
      first = l;
  if (!first) return SunLight::byDefault();
  const Color c = first->color * first->intensity;
  return {first->transform().forward().normalized(), Color(c.r, c.g, c.b, 1), first->shadows,
          false};
}

void RenderSystem::endFrame() {
  backend_->drawGui(screen_, gui_);
  // The list just drawn becomes lastGui(), and the older one is emptied for the next frame.
  std::swap(gui_, lastGui_);
  gui_.clear();
}

Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_.items())
    if (c->object().compareTag("MainCamera") && (!best || c->object().id() < best->object().id()))
      best = c;
  return best;
}

Bitmap RenderSystem::readPixels(int x, int y, int width, int height) {
  return backend_->readPixels(screen_, clearColor, x, y, width, height);
}

}  // namespace mc

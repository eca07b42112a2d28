/*
 * Carries a scene's sky, ambient light and fog from reflected fields to the renderer's settings,
 * joining the render system while enabled.
 */
#include "platform/render/environment.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/render/render_system.h"

namespace mc {

MC_REFLECT(Environment) {
  t.field("skyColor", &Environment::skyColor)
      .field("ambientColor", &Environment::ambientColor)
      .field("fogColor", &Environment::fogColor)
      .field("fogStart", &Environment::fogStart)
      .field("fogEnd", &Environment::fogEnd);
}

void Environment::applyTo(RenderSettings& settings) const {
  // A new look needs a line here as well as in the reflected list, or it would load without
  // reaching the settings.
  settings.skyColor = skyColor;
  settings.ambientColor = ambientColor;
  settings.fogColor = fogColor;
  settings.fogStart = fogStart;
  settings.fogEnd = fogEnd;
}

void Environment::onEnable() {
  RenderSystem::of(world()).add(*this);
}

void Environment::onDisable() {
  RenderSystem::of(world()).remove(*this);
}

void Environment::onValidate(LoadContext& ctx, const std::string& path) const {
  if (fogStart < 0) ctx.error(path + ".fogStart", "expected 0 or more metres");
  // Equal distances are refused too, so accepted fog has a span: a fogStart of 60 needs a fogEnd
  // above 60.
  if (fogEnd <= fogStart) ctx.error(path + ".fogEnd", "expected more metres than fogStart");
}

}  // namespace mc

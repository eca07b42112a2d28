/*
 * Ties a light to its world's RenderSystem: enabling adds it, disabling removes it, and the
 * reflected fields carry its settings in data.
 */
#include "platform/render/light.h"

#include "platform/core/reflect.h"
#include "platform/render/render_system.h"

namespace mc {

MC_REFLECT(Light) {
  t.field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows);
}

void Light::onEnable() {
  RenderSystem::of(world()).add(*this);
}

void Light::onDisable() {
  RenderSystem::of(world()).remove(*this);
}

}  // namespace mc

/*
 * Ties a mesh renderer to its world's RenderSystem while it is enabled, and reflects its mesh and
 * material as data fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/reflect.h"
#include "platform/render/render_system.h"

namespace mc {

MC_REFLECT(MeshRenderer) {
  t.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
}

void MeshRenderer::onEnable() {
  RenderSystem::of(world()).add(*this);
}

void MeshRenderer::onDisable() {
  RenderSystem::of(world()).remove(*this);
}

}  // namespace mc

/*
 * Exposes a text mesh's fields to reflection and keeps it in its world's render list from onEnable
 * until onDisable.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/reflect.h"
#include "platform/render/render_system.h"

namespace mc {

MC_REFLECT(TextMesh) {
  t.field("text", &TextMesh::text)
      .field("color", &TextMesh::color)
      .field("characterSize", &TextMesh::characterSize);
}

void TextMesh::onEnable() {
  RenderSystem::of(world()).add(*this);
}

void TextMesh::onDisable() {
  RenderSystem::of(world()).remove(*this);
}

}  // namespace mc

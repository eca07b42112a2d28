/*
 * Serves a one-shot screenshot request after rendering: a non-empty path triggers a pixel
 * read-back and a PNG write.
 */
#include "zone/cam_script.h"

#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/bitmap.h"
#include "platform/render/render_system.h"

namespace mc::zone {

MC_REFLECT(CamScript) {
  t.field("filename", &CamScript::filename);
}

void CamScript::onAfterRender() {
  if (filename.empty()) return;
  const Bitmap shot = RenderSystem::of(world()).readPixels(0, 0, kSide, kSide);
  std::string error;
  if (!shot.writePng(filename, error)) log().error("CamScript: screenshot not written: " + error);
  // Cleared even after a failed write, so one request is never retried every frame.
  filename.clear();
}

}  // namespace mc::zone

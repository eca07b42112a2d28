/*
 * Copies this object's local x and y, clamped to fixed bounds, onto a separate marker each update,
 * while this object itself may move beyond them.
 */
#include "player/crosshair_movment.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/math/mathf.h"

namespace mc {

MC_REFLECT(CrosshairMovment) {
  t.field("RotationSpeed", &CrosshairMovment::RotationSpeed)
      .field("OriginTransform", &CrosshairMovment::OriginTransform)
      .field("movementy", &CrosshairMovment::movementy)
      .field("movementx", &CrosshairMovment::movementx);
}

void CrosshairMovment::update() {
  const Vector3 p = transform().localPosition();
  // A local y of 800 puts the marker at 700; z passes through unclamped.
  movementy = clamp(p.y, -82.9938f, 700.0f);
  movementx = clamp(p.x, -467.99f, 993.0f);
  OriginTransform->transform().setLocalPosition(Vector3(movementx, movementy, p.z));
}

void CrosshairMovment::onValidate(LoadContext& ctx, const std::string& path) const {
  // update uses the reference without a check, so its absence is reported here.
  if (!OriginTransform) ctx.error(path + ".OriginTransform", "expected the crosshair object");
}

}  // namespace mc

/*
 * Pins its object to a fixed world height in each late update, leaving x and z to whatever moved
 * it, and looks up the parent Stats once at start.
 */
#include "zone/radar_dot.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "zone/stats.h"

namespace mc::zone {

MC_REFLECT(RadarDot) {
  t.field("obj", &RadarDot::obj).field("stats", &RadarDot::stats);
}

void RadarDot::start() {
  stats = getComponentInParent<Stats>();
}

void RadarDot::lateUpdate() {
  Vector3 p = transform().position();
  p.y = kHeight;
  transform().setPosition(p);
}

void RadarDot::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponentInParent<Stats>())
    ctx.error(path, "expected a Stats on the radar dot's object or a parent (the enemy's record)");
}

}  // namespace mc::zone

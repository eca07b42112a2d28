#include "platform/kits/traffic/traffic_loop.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(TrafficLoop) {
  t.field("points", &TrafficLoop::points).field("laneOffset", &TrafficLoop::laneOffset);
}

const LanePath& TrafficLoop::lane() {
  if (!built_) {
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (Vector3 p : points) world.push_back(transform().transformPoint(p));
    lane_ = LanePath(world, laneOffset);
    built_ = true;
  }
  return lane_;
}

void TrafficLoop::onValidate(LoadContext& ctx, const std::string& path) const {
  if (points.size() < 2)
    ctx.error(path + ".points",
              "expected at least two waypoints, found " + std::to_string(points.size()));
  else if (LanePath(points, laneOffset).empty())
    ctx.error(path + ".points", "expected at least two distinct waypoints");
  if (laneOffset < 0) ctx.error(path + ".laneOffset", "expected 0 or more metres");
}

}  // namespace mc

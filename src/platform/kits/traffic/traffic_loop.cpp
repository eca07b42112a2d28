/*
 * Prepares a loop's lane in two stages, each run once on demand and guarded by its own flag. The
 * first carries the points into world space and builds the path; the second adds the crossings
 * with the scene's other loops to that same path, so a finished lane always has its geometry
 * first.
 */
#include "platform/kits/traffic/traffic_loop.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(TrafficLoop) {
  t.field("points", &TrafficLoop::points).field("laneOffset", &TrafficLoop::laneOffset);
}

const LanePath& TrafficLoop::lane() {
  geometry();
  if (!crossed_) {
    crossed_ = true;
    // The others are asked for geometry() rather than lane(): crossings need only their bare
    // paths, and this way one loop's search does not set off theirs.
    for (TrafficLoop* other : world().findObjectsOfType<TrafficLoop>())
      if (other != this) lane_.addCrossings(other->geometry());
  }
  return lane_;
}

const LanePath& TrafficLoop::geometry() {
  if (!built_) {
    std::vector<Vector3> placed;
    placed.reserve(points.size());
    for (Vector3 p : points) placed.push_back(transform().transformPoint(p));
    lane_ = LanePath(placed, laneOffset);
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

/*
 * Picks a spawn point by its distance from a target and reports unset references at load. Neither
 * function keeps state.
 */
#include "enemies/spawn_window.h"

#include <string>

#include "platform/core/load_context.h"
#include "platform/core/object.h"

namespace mc {

Object* firstPointInWindow(const std::vector<Ref<Object>>& points, Vector3 target, float minDist,
                           float maxDist) {
  for (const Ref<Object>& point : points) {
    if (!point) continue;
    const float d = distance(point->transform().position(), target);
    // Both bounds are exclusive: in a window of 10 to 50, points at exactly 10 and 50 are passed
    // over.
    if (minDist < d && d < maxDist) return point.get();
  }
  // Also reached with an empty list, so callers must handle null.
  return nullptr;
}

void validateSpawnerScene(const Ref<Object>& target, const std::vector<Ref<Object>>& points,
                          LoadContext& ctx, const std::string& path) {
  if (!target) ctx.error(path + ".Target", "expected the player's body");
  for (size_t i = 0; i < points.size(); ++i)
    if (!points[i])
      ctx.error(path + ".SpawnPoints[" + std::to_string(i) + "]", "expected a spawn point object");
}

}  // namespace mc

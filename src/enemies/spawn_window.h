#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {

class Object;
class LoadContext;

// The first spawn point, in array order, whose straight-line distance to `target` lies strictly
// between `minDist` and `maxDist`; null when none does (missing points are skipped).
Object* firstPointInWindow(const std::vector<Ref<Object>>& points, Vector3 target, float minDist,
                           float maxDist);

// Load checks shared by the spawners: the player's body and every listed spawn point are set.
void validateSpawnerScene(const Ref<Object>& target, const std::vector<Ref<Object>>& points,
                          LoadContext& ctx, const std::string& path);

}  // namespace mc

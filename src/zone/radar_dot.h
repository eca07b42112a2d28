#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {
class LoadContext;
}

namespace mc::zone {

class Stats;

// An enemy's marker on the map plane far below the level: it follows the enemy across but keeps
// its world height at kHeight after every other per-frame step.
class RadarDot : public Component {
  MC_COMPONENT(RadarDot)
 public:
  static constexpr float kHeight = -163;

  Ref<Object> obj;
  Ref<Stats> stats;  // the enemy's record, found in the dot's parents at start

  void start();
  void lateUpdate();

  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc::zone

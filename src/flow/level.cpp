/*
 * Registers how a level table entry is read from scene data, with a loader of its own for
 * TargetTime.
 */
#include "flow/level.h"

namespace mc {

namespace {

// A value that jsonFloat rejects is reported under the field's path.
void loadSeconds(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& path) {
  if (!jsonFloat(j, out))
    ctx.error(path, "expected a number of seconds, found " + codec::describe(j));
}

}  // namespace

MC_REFLECT_RECORD(Level) {
  r.noun("level targets")
      .field("TargetTrafficCarsKills", &Level::TargetTrafficCarsKills)
      .field("TargetPoliceKills", &Level::TargetPoliceKills)
      .field("TargetRobotKills", &Level::TargetRobotKills)
      .field("TargetTime", &Level::TargetTime, &loadSeconds)
      .field("freemode", &Level::freemode);
}

}  // namespace mc

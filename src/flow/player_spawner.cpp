/*
 * Moves the player to a randomly drawn spawn point as the scene is created, and reports a missing
 * player or unusable points at load.
 */
#include "flow/player_spawner.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(PlayerSpawner) {
  t.field("player", &PlayerSpawner::player).field("spawnpoints", &PlayerSpawner::spawnpoints);
}

void PlayerSpawner::awake() {
  // The draw uses the fixed count, not the list's length, so a ninth point passes validation but
  // is never drawn.
  const int index = world().random().range(0, kSpawnPointCount);
  // Validated at load; a spawner built in code without its points leaves the player in place.
  if (player && index < static_cast<int>(spawnpoints.size()) && spawnpoints[index])
    player->transform().setPosition(spawnpoints[index]->transform().position());
  log().info("player spawner: " + std::to_string(index));
}

void PlayerSpawner::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!player) ctx.error(path + ".player", "expected the player object");
  if (spawnpoints.size() < kSpawnPointCount) {
    ctx.error(path + ".spawnpoints",
              "expected at least 8 spawn points, found " + std::to_string(spawnpoints.size()));
    // A list that is too short gets this one error; its entries are not checked singly.
    return;
  }
  for (size_t i = 0; i < spawnpoints.size(); ++i)
    if (!spawnpoints[i])
      ctx.error(path + ".spawnpoints[" + std::to_string(i) + "]", "expected a spawn point object");
}

}  // namespace mc

#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;

// Places the player at one of eight spawn points, drawn at random, when the scene loads.
class PlayerSpawner : public Component {
  MC_COMPONENT(PlayerSpawner)
 public:
  static constexpr int kSpawnPointCount = 8;

  Ref<Object> player;
  std::vector<Ref<Object>> spawnpoints;

  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

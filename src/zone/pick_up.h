#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/ray.h"
#include "platform/physics/raycast_hit.h"
#include "zone/ability_types.h"

namespace mc {
class LoadContext;
}

namespace mc::zone {

class Game;

// A health pickup: every frame a ray from one unit above it toward the player, `radius` long,
// tested against the player's own collider alone; on a hit the player's Stats gain `amount`
// health and the pickup is removed in the same frame.
class PickUp : public Component {
  MC_COMPONENT(PickUp)
 public:
  Ref<Game> game;
  bool forEnemy = false;
  bool forPlayer = true;
  float radius = 1;
  std::vector<StatMod> statmod;
  float amount = 0;
  std::vector<SideAffects> sideaffect;

  void start();
  void update();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  Ray ray_;
  RaycastHit hit_;
};

}  // namespace mc::zone

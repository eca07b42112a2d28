#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {
class Collider;
}

namespace mc::zone {

class Zone;

// A zone enemy as the zone world sees it: the floor under it and its zone (written once by the
// zone world's start-up) and whether it has sighted the player. Its behaviour comes later.
class EnemyController : public Component {
  MC_COMPONENT(EnemyController)
 public:
  Ref<Collider> floorPlane;
  Ref<Zone> currentZone;
  bool playerSighted = false;
};

}  // namespace mc::zone

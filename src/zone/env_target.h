#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {
class Collider;
}

namespace mc::zone {

class Game;
class Zone;

enum class envTargetType : int32_t {
  targetDummy = 0,
  button = 1,
  destructable = 2,
  lever = 3,
  console = 4,
  pickup = 5,
  draggable = 6
};

// An object of the environment the player can point at: while the pointer hovers over its
// collider it is the zone player controller's targeted object. The zone world assigns it the
// zone whose volume contains it.
class EnvTarget : public Component {
  MC_COMPONENT(EnvTarget)
 public:
  bool targeted = false;
  Ref<Game> game;
  envTargetType type = envTargetType::targetDummy;
  Ref<Zone> zone;
  Ref<Collider> collider;

  void start();
  void onPointerEnter();
  void onPointerExit();
};

}  // namespace mc::zone

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {
class Collider;
class LoadContext;
class ZonePlayerController;
}  // namespace mc

namespace mc::zone {

class Game;
class envVars;

// A region of the level: its floors (the walkable surfaces), the zones whose floors are searched
// while the player is in it, and its volume, the collider of its own object, kept disabled so it
// neither collides nor triggers. Zones start before the zone world, which uses their volumes.
class Zone : public Component {
  MC_COMPONENT(Zone)
 public:
  Ref<Game> game;
  bool world = false;  // stands for the whole level: only the camera fallback
  int index = 0;
  std::vector<Ref<Zone>> zones;
  std::vector<Ref<envVars>> envs;
  std::vector<Ref<Collider>> jumpTargets;
  std::vector<Ref<Collider>> platforms;
  std::vector<Ref<Collider>> floors;
  Ref<Object> player;
  Ref<ZonePlayerController> abc;
  Ref<Collider> collider;

  // Enables the volume, tests the point against its box and disables it again.
  bool contains(Vector3 point) const;
  // The volume's box test while the caller keeps the volume enabled.
  bool boxContains(Vector3 point) const;
  void setVolumeEnabled(bool enabled) const;

  void start();

  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc::zone

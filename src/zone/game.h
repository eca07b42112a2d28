#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/kits/zone/zone_links.h"
#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"

namespace mc {
class Collider;
class LoadContext;
class ZoneOrbitCamera;
class ZonePlayerController;
}  // namespace mc

namespace mc::zone {

class EnemyController;
class EnvTarget;
class Zone;

// The zone world, one per scene. Its first frame gathers the zones, enemies and environment
// targets, finds the floor under the player and each enemy and the zone of each target. After
// every frame's steps it tracks the player's zone (handing each newly entered zone's camera
// angle to the zone orbit camera, and the world zone's while the player is in no other) and the
// centre of the enemies that sighted the player. It answers two floor queries.
class Game : public Component, public ZonePause {
  MC_COMPONENT(Game)
 public:
  static constexpr float kStartRayLength = 500;
  static constexpr float kPointRayLength = 100;
  static constexpr float kDirRayLength = 500;

  bool paused = false;
  bool keyHeld = false;
  bool keyReleased = false;
  std::vector<Ref<Zone>> allZones;
  int worldIndex = 0;
  Ref<Zone> currentZone;
  Ref<Collider> currentFloor;
  Ref<Object> player;
  Ref<ZonePlayerController> abc;
  std::vector<Ref<EnemyController>> enemies;
  Vector3 formationDir;
  Vector3 formationCross;
  Vector3 eBary;
  std::vector<Ref<EnvTarget>> envTargets;
  Ref<ZoneOrbitCamera> mouseCam;
  bool settingAngle = false;

  // The floor under `position` among the floors of the current zone's zones list, nearest first
  // (ties to the later floor); switches the current zone and floor to it. False, with an empty
  // hit, when no floor is under it.
  bool CheckFloors(Vector3 position, RaycastHit& hit);
  // The floor `ray` hits, nearest to the main camera; `position` is not consulted and the
  // current zone and floor stay.
  bool GetDir(const Ray& ray, Vector3 position, RaycastHit& hit) const;

  bool zonePaused() const override { return paused; }

  void start();
  void lateUpdate();
  void onGui();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  struct FloorHit {
    RaycastHit hit;
    Zone* zone = nullptr;
    bool found = false;
  };
  // Casts against every floor of `zones` in order; distances measured from `from`.
  FloorHit searchFloors(const std::vector<Ref<Zone>>& zones, Vector3 origin, Vector3 direction,
                        float length, Vector3 from) const;
  void trackZone();
  void handOver(Zone& zone);
  void setVolumes(bool enabled) const;
  bool camAnglesOn() const;
};

}  // namespace mc::zone

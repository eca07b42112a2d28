/*
 * Keeps track of which zone and floor the player and enemies are on. Start gathers the scene's
 * objects and casts rays to place them; each late update then checks whether the player has left
 * the current zone and, if so, hands the new zone to the orbit camera. CheckFloors and GetDir
 * answer floor queries through the same ray search, but only CheckFloors changes the current zone
 * and floor. Zone volumes are switched on around the containment tests and off again afterwards.
 */
#include "zone/game.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/object_reader.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/zone/zone_orbit_camera.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "zone/enemy_controller.h"
#include "zone/env_target.h"
#include "zone/env_vars.h"
#include "zone/zone.h"

namespace mc::zone {

MC_REFLECT(Game) {
  t.field("paused", &Game::paused)
      .field("keyHeld", &Game::keyHeld)
      .field("keyReleased", &Game::keyReleased)
      .field("allZones", &Game::allZones)
      .field("worldIndex", &Game::worldIndex)
      .field("currentZone", &Game::currentZone)
      .field("currentFloor", &Game::currentFloor)
      .field("player", &Game::player)
      .field("abc", &Game::abc)
      .field("enemies", &Game::enemies)
      .field("formationDir", &Game::formationDir)
      .field("formationCross", &Game::formationCross)
      .field("eBary", &Game::eBary)
      .field("envTargets", &Game::envTargets)
      .field("mouseCam", &Game::mouseCam)
      .field("settingAngle", &Game::settingAngle);
}

namespace {

template <class T>
std::vector<Ref<T>> refsOf(const std::vector<T*>& found) {
  return {found.begin(), found.end()};
}

// Uses the object's own up axis, so a tilted character casts along its own down rather than the
// world's.
Vector3 downOf(const Transform& t) {
  return (-t.up()).normalized();
}

}  // namespace

// Tests one collider at a time, so other geometry between the origin and a floor cannot block the
// ray. Null zones and inactive floors are skipped. The ray's origin and the point distances are
// measured from may differ, as in GetDir.
Game::FloorHit Game::searchFloors(const std::vector<Ref<Zone>>& zones, Vector3 origin,
                                  Vector3 direction, float length, Vector3 from) const {
  const PhysicsWorld& physics = world().system<PhysicsWorld>();
  FloorHit best;
  float bestDistance = 0;
  for (const Ref<Zone>& z : zones) {
    Zone* zone = z.get();
    if (!zone) continue;
    for (const Ref<Collider>& f : zone->floors) {
      const Collider* floor = f.get();
      if (!floor || !floor->isActiveAndEnabled()) continue;
      const auto hit = physics.raycast(*floor, origin, direction, length);
      if (!hit) continue;
      const float d = distance(from, hit->point);
      // Strictly greater, so an equal distance replaces the earlier result: with hits at 4, 7 and
      // 4 the 7 is skipped and the third wins.
      if (best.found && d > bestDistance) continue;
      best = {*hit, zone, true};
      bestDistance = d;
    }
  }
  return best;
}

void Game::start() {
  World& w = world();
  // Replaces any loaded list, so `worldIndex` counts in the order this search returns the zones.
  allZones = refsOf(w.findObjectsOfType<Zone>());
  enemies = refsOf(w.findObjectsOfType<EnemyController>());
  envTargets = refsOf(w.findObjectsOfType<EnvTarget>());
  abc = w.findObjectOfType<ZonePlayerController>();
  if (ZonePlayerController* controller = abc.get()) player = controller->object();
  if (Camera* cam = Camera::main(w)) mouseCam = cam->getComponentInChildren<ZoneOrbitCamera>();

  if (ZonePlayerController* controller = abc.get()) {
    const Transform& t = controller->transform();
    const FloorHit best =
        searchFloors(allZones, t.position(), downOf(t), kStartRayLength, t.position());
    // With no floor within reach, the controller keeps the floor and zone it already had.
    if (best.found) {
      controller->floor = best.hit.collider;
      controller->currentZone = best.zone;
    }
  }
  for (const Ref<EnemyController>& e : enemies) {
    EnemyController* enemy = e.get();
    if (!enemy) continue;
    const Transform& t = enemy->transform();
    const FloorHit best =
        searchFloors(allZones, t.position(), downOf(t), kStartRayLength, t.position());
    if (best.found) {
      enemy->floorPlane = best.hit.collider;
      enemy->currentZone = best.zone;
    }
  }
  setVolumes(true);
  // There is no early exit, so a target inside overlapping zones gets the last one in `allZones`.
  for (const Ref<Zone>& z : allZones)
    for (const Ref<EnvTarget>& target : envTargets)
      if (z && target && z->boxContains(target->transform().position())) target->zone = z;
  setVolumes(false);
}

void Game::setVolumes(bool enabled) const {
  for (const Ref<Zone>& z : allZones)
    if (const Zone* zone = z.get()) zone->setVolumeEnabled(enabled);
}

// Also serves as the null check for `mouseCam`: handOver() uses the camera unchecked and must be
// called only after this returned true.
bool Game::camAnglesOn() const {
  const ZoneOrbitCamera* cam = mouseCam.get();
  return cam && cam->useCamAngles;
}

void Game::handOver(Zone& zone) {
  ZoneOrbitCamera* cam = mouseCam.get();
  // A zone without an envVars leaves the camera on its previous angle asset, but Init still runs
  // and the zone still becomes current.
  if (const envVars* vars = zone.getComponentInChildren<envVars>(true))
    cam->camAngleObject = vars->camObject;
  cam->Init();
  currentZone = zone;
  settingAngle = true;
}

// Does nothing without a controller or a current zone, or while the player is in third person or
// mounted.
void Game::trackZone() {
  const ZonePlayerController* controller = abc.get();
  Zone* current = currentZone.get();
  if (!controller || !current || controller->thirdPerson || controller->mounted) return;
  const Vector3 at = controller->transform().position();
  current->setVolumeEnabled(true);
  // Inside an ordinary zone no search is made, even where another overlaps it. A world zone is
  // searched from every time, so that a more specific zone can take over.
  if (!current->boxContains(at) || current->world) {
    setVolumes(true);
    bool matched = false;
    for (const Ref<Zone>& z : allZones) {
      Zone* zone = z.get();
      // The world zone is left out here and used only as the fallback below. When several zones
      // contain the player, each is handed over in turn and the last stays current.
      if (zone && zone->boxContains(at) && !zone->world && camAnglesOn()) {
        handOver(*zone);
        matched = true;
      }
    }
    const bool hasWorld = worldIndex >= 0 && worldIndex < static_cast<int>(allZones.size());
    // If camera angles are off or the index is out of range, the current zone is kept even though
    // the player has left it.
    if (!matched && camAnglesOn() && hasWorld)
      if (Zone* fallback = allZones[static_cast<size_t>(worldIndex)].get()) handOver(*fallback);
    setVolumes(false);
  }
  // Covers the case where the search was skipped and only this volume had been switched on.
  if (Zone* now = currentZone.get()) now->setVolumeEnabled(false);
}

void Game::lateUpdate() {
  // Lowered before tracking, so a true value means the zone was handed over in the latest late
  // update.
  settingAngle = false;
  trackZone();
  eBary = Vector3::zero();
  int n = 0;
  for (const Ref<EnemyController>& e : enemies) {
    const EnemyController* enemy = e.get();
    if (!enemy || !enemy->playerSighted) continue;
    ++n;
    eBary = (eBary + enemy->transform().position()) / static_cast<float>(n);
  }
}

bool Game::CheckFloors(Vector3 position, RaycastHit& hit) {
  const Zone* current = currentZone.get();
  // Starting one unit up lets a floor level with the position, or slightly above it, still be hit.
  // For y = 0 the ray runs from 1 down to -99.
  const Vector3 origin{position.x, position.y + 1, position.z};
  const FloorHit best =
      current ? searchFloors(current->zones, origin, Vector3::down(), kPointRayLength, origin)
              : FloorHit{};
  hit = best.found ? best.hit : RaycastHit{};
  // The zone is updated only together with a change of floor; hitting the same collider again
  // leaves both alone.
  if (best.found && best.hit.collider != currentFloor.get()) {
    currentZone = best.zone;
    currentFloor = best.hit.collider;
  }
  return best.found;
}

bool Game::GetDir(const Ray& ray, Vector3, RaycastHit& hit) const {
  const Zone* current = currentZone.get();
  const Camera* cam = Camera::main(world());
  // Falls back to the ray's own origin when there is no main camera.
  const Vector3 from = cam ? cam->transform().position() : ray.origin;
  const FloorHit best =
      current ? searchFloors(current->zones, ray.origin, ray.direction, kDirRayLength, from)
              : FloorHit{};
  hit = best.found ? best.hit : RaycastHit{};
  return best.found;
}

void Game::onGui() {
  keyHeld = Input::of(world()).getKey(Key::P);
}

void Game::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!currentZone)
    ctx.error(path + ".currentZone", "expected the zone the player starts in (a Zone)");
  const auto* reader = dynamic_cast<const ObjectReader*>(&ctx);
  // The scene-wide check needs the reader's list of roots, so any other kind of context ends
  // validation here.
  if (!reader) return;
  for (const Object* root : reader->roots())
    if (root->getComponentInChildren<ZonePlayerController>(true)) return;
  ctx.error(path, "expected a ZonePlayerController in the same scene as the zone world");
}

}  // namespace mc::zone

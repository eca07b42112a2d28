/*
 * Builds small zone scenes in code and steps them at a fixed rate. The helpers create objects in
 * the one world the fixture owns and return references to components living in it, so a test can
 * adjust them before stepping. Floors come first, since a zone takes pointers to their colliders,
 * and a zone comes before the game that starts in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/data_asset.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/kits/zone/zone_orbit_camera.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "zone/env_vars.h"
#include "zone/game.h"
#include "zone/stats.h"
#include "zone/zone.h"

namespace mc::test {

// A world with the zone fixtures (tests/data/zone_assets): floors, zones with volumes and camera
// angles, a zone player with its Stats and health bar, the main camera with the orbit camera,
// and the zone world.
class ZoneScene : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 50;

  ZoneScene() {
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/zone_assets";
    world = std::make_unique<World>(settings);
  }

  BoxCollider& box(const std::string& name, Vector3 centre, Vector3 size) {
    Object& o = world->createObject(name);
    o.transform().setPosition(centre);
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.setSize(size);
    return c;
  }
  // A floor slab whose top face is at `top`.
  Collider& floor(const std::string& name, Vector3 top, Vector3 size) {
    // The slab is 0.5 thick, so its centre lies 0.25 under the top: a top at y = 0 fills -0.5 to
    // 0. size.y is ignored.
    return box(name, top - Vector3(0, 0.25f, 0), {size.x, 0.5f, size.z});
  }
  zone::Zone& zoneAt(const std::string& name, Vector3 centre, Vector3 size,
                     const std::vector<Collider*>& floors, const std::string& angle = "",
                     bool isWorld = false) {
    BoxCollider& volume = box(name, centre, size);
    volume.setIsTrigger(true);
    zone::Zone& z = volume.object().addComponent<zone::Zone>();
    for (Collider* f : floors) z.floors.emplace_back(f);
    z.world = isWorld;
    // A zone lists itself among its zones; a test adds neighbours through the returned reference.
    z.zones.emplace_back(z);
    zone::envVars& vars = volume.object().addComponent<zone::envVars>();
    // Without an angle the envVars component is still added, its camObject left as constructed.
    if (!angle.empty()) vars.camObject = asset<CamAngleObject>(angle);
    return z;
  }
  template <class R>
  DataAsset<R> asset(const std::string& name) {
    auto record = DataAssets::of(*world).load<R>(name, nullptr);
    // EXPECT, because ASSERT can't be used in a function that returns a value: a missing asset
    // fails the test, yet the run goes on with an empty record.
    EXPECT_TRUE(record) << name;
    return DataAsset<R>(name, record);
  }
  ZonePlayerController& playerAt(Vector3 feet) {
    Object& o = world->createObject("Player");
    o.transform().setPosition(feet);
    o.addComponent<RigidBody>().setFreezeRotation(true);
    CapsuleCollider& capsule = o.addComponent<CapsuleCollider>();
    // Raised by 1 so that the object's origin is at the feet, the point playerAt and place are
    // given.
    capsule.setCenter({0, 1, 0});
    Object& bar = world->createObject("HealthBar", &o.transform());
    zone::Stats& stats = o.addComponent<zone::Stats>();
    stats.healthBar = bar.addComponent<MeshRenderer>();
    stats.healthTextures = {"bar_healthy", "bar_wounded", "bar_critical"};
    return o.addComponent<ZonePlayerController>();
  }
  ZoneOrbitCamera& orbitCamera() {
    Object& o = world->createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0, 5, -10});
    o.addComponent<Camera>();
    return o.addComponent<ZoneOrbitCamera>();
  }
  zone::Game& game(zone::Zone& start, int worldIndex = 0) {
    zone::Game& g = world->createObject("Game").addComponent<zone::Game>();
    g.currentZone = start;
    g.worldIndex = worldIndex;
    return g;
  }
  void frames(int n) {
    // n frames advance n / 50 seconds, so frames(50) is one second.
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  // Puts a kinematic-free player at `feet` between frames, still.
  void place(ZonePlayerController& player, Vector3 feet) {
    player.transform().setPosition(feet);
    // Otherwise the speed gained before the move would carry on from the new spot.
    if (auto* rb = player.getComponent<RigidBody>()) rb->setVelocity({});
  }

  std::unique_ptr<World> world;
};

}  // namespace mc::test

/*
 * Runs the game object over a few zones and floors and checks what it keeps up to date: the
 * player's current zone, the camera angle that zone hands over, and the centre of the sighted
 * enemies. Start-up work happens in the first frame, so whatever it should find is created before
 * that frame. Ties go to the later candidate, which makes the order in which zones and floors are
 * set up part of the expected results. The floor searches CheckFloors and GetDir are also called
 * directly.
 */
#include "zone/game.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "zone/enemy_controller.h"
#include "zone/env_target.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

// Two zones side by side (A west of x = 0, B east of it), B with a second floor 3 m up, inside a
// world zone W; the player's body is kinematic so the tests put it where they want.
class ZoneWorld : public ZoneScene {
 protected:
  ZoneWorld() {
    floorA = &floor("FloorA", {-5, 0, 0}, {10, 0, 10});
    floorB = &floor("FloorB", {5, 0, 0}, {10, 0, 10});
    upper = &floor("Upper", {5, 3, 0}, {10, 0, 10});
    w = &zoneAt("W", {0, 5, 0}, {100, 20, 100}, {floorA, floorB}, "Overview", true);
    a = &zoneAt("A", {-5, 2, 0}, {10, 6, 10}, {floorA}, "North");
    b = &zoneAt("B", {5, 2, 0}, {10, 6, 10}, {floorB, upper}, "South");
    // A and B name each other so that a search from one also covers the other. Tests that reset
    // the current zone to A and expect a floor of B rely on this link.
    a->zones.emplace_back(*b);
    b->zones.emplace_back(*a);
    player = &playerAt({-5, 0.05f, 0});
    player->getComponent<RigidBody>()->setIsKinematic(true);
    cam = &orbitCamera();
    g = &game(*w, 0);
  }
  // A camera without an angle object gives "none", so a failed check prints a readable name and no
  // empty reference is used.
  std::string angle() const {
    return cam->camAngleObject ? cam->camAngleObject.name() : std::string("none");
  }
  // The order of calls matters to tests of the enemy centre, because its running form weights
  // later enemies more.
  zone::EnemyController& enemy(Vector3 at, bool sighted) {
    Object& o = world->createObject("Enemy");
    o.transform().setPosition(at);
    auto& e = o.addComponent<zone::EnemyController>();
    e.playerSighted = sighted;
    return e;
  }

  // These point at objects that live in the world and are not owned here.
  Collider *floorA, *floorB, *upper;
  zone::Zone *w, *a, *b;
  ZonePlayerController* player;
  ZoneOrbitCamera* cam;
  zone::Game* g;
};

TEST_F(ZoneWorld, StartUpFindsTheFloorsUnderThePlayerAndTheEnemiesAndTheTargetsZones) {
  // At height 3.5 the upper floor is 0.5 below and FloorB 3.5 below. Only B lists the upper floor,
  // so the enemy's zone follows from the floor found.
  zone::EnemyController& high = enemy({5, 3.5f, 0}, false);
  Object& dummy = world->createObject("Dummy");
  dummy.transform().setPosition({6, 1, 1});
  auto& target = dummy.addComponent<zone::EnvTarget>();
  frames(1);
  EXPECT_EQ(g->allZones.size(), 3u);
  EXPECT_EQ(g->player.get(), &player->object());
  EXPECT_EQ(g->abc.get(), player);
  EXPECT_EQ(g->mouseCam.get(), cam);
  EXPECT_EQ(player->floor.get(), floorA);
  EXPECT_EQ(player->currentZone.get(), a) << "the floor's zone, the later of W and A (a tie)";
  EXPECT_EQ(high.floorPlane.get(), upper) << "the nearest floor under the enemy";
  EXPECT_EQ(high.currentZone.get(), b);
  EXPECT_EQ(target.zone.get(), b) << "W and B contain it; the later zone wins";
  for (zone::Zone* z : {w, a, b}) EXPECT_FALSE(z->collider->enabled()) << "volumes stay off";
}

TEST_F(ZoneWorld, TracksThePlayerAcrossZonesAndHandsOverEachZonesCameraAngle) {
  frames(1);
  EXPECT_EQ(g->currentZone.get(), a) << "a world zone always searches: A contains the player";
  EXPECT_TRUE(g->settingAngle);
  EXPECT_EQ(angle(), "North");
  EXPECT_EQ(cam->distance, 7) << "the start-up routine took the angle's distance";
  frames(1);
  EXPECT_FALSE(g->settingAngle) << "still in A: nothing handed over";
  // The camera counts its initialisations, so the number shows how often an angle was handed over,
  // even when the same angle is given again.
  EXPECT_EQ(cam->inits, 1);

  place(*player, {5, 3, 0});
  frames(1);
  EXPECT_EQ(g->currentZone.get(), b);
  EXPECT_TRUE(g->settingAngle);
  EXPECT_EQ(angle(), "South");
  EXPECT_EQ(cam->inits, 2);

  place(*player, {0, 0, 30});  // outside A and B, inside W
  for (int i = 0; i < 3; ++i) {
    frames(1);
    EXPECT_EQ(g->currentZone.get(), w);
    EXPECT_TRUE(g->settingAngle) << "the world zone hands over its angle every frame";
    EXPECT_EQ(angle(), "Overview");
  }
  // Two from before plus one for each of the three frames in W.
  EXPECT_EQ(cam->inits, 5);
}

TEST_F(ZoneWorld, WithTheCameraAngleFlagOffTheLeftZoneStaysCurrent) {
  frames(1);
  // Switched off only after the first frame has handed over A's angle, so the count below stays at
  // 1.
  cam->useCamAngles = false;
  place(*player, {0, 0, 30});
  frames(3);
  EXPECT_EQ(g->currentZone.get(), a);
  EXPECT_FALSE(g->settingAngle);
  EXPECT_EQ(cam->inits, 1);
}

TEST_F(ZoneWorld, MountedOrThirdPersonSuspendsTrackingButNotTheEnemyCentre) {
  enemy({0, 0, 0}, true);
  enemy({3, 0, 0}, true);
  enemy({100, 0, 0}, false);
  enemy({9, 0, 0}, true);
  frames(1);
  // The unsighted enemy at 100 is skipped. The others give 0, then (0 + 3) / 2 = 1.5, then (1.5 +
  // 9) / 3 = 3.5, where a plain mean would be 4.
  EXPECT_FLOAT_EQ(g->eBary.x, 3.5f) << "the running form: ((0 + 3) / 2 + 9) / 3";
  // Each pass sets exactly one of the two flags, so each is shown to suspend tracking by itself.
  // The player already stands in B, yet the zone stays A.
  for (bool mounted : {true, false}) {
    player->mounted = mounted;
    player->thirdPerson = !mounted;
    place(*player, {5, 0, 0});
    frames(2);
    EXPECT_EQ(g->currentZone.get(), a);
    EXPECT_FALSE(g->settingAngle);
    EXPECT_FLOAT_EQ(g->eBary.x, 3.5f);
  }
  // The last pass left mounted false, so clearing this flag lets tracking resume, and the zone
  // change is made up for in one frame.
  player->thirdPerson = false;
  frames(1);
  EXPECT_EQ(g->currentZone.get(), b);
}

TEST_F(ZoneWorld, EveryOverlappingZoneIsAppliedInOrderAndTheLastStays) {
  // C lies inside B and is created after it, so the player is in both and C comes last.
  zone::Zone& c = zoneAt("C", {5, 2, 0}, {4, 6, 4}, {floorB}, "North");
  place(*player, {5, 0, 0});
  frames(1);
  EXPECT_EQ(g->currentZone.get(), &c);
  EXPECT_EQ(cam->inits, 2) << "B, then C";
  EXPECT_EQ(angle(), "North");
}

TEST_F(ZoneWorld, NoSightedEnemyLeavesTheCentreAtZero) {
  enemy({4, 0, 4}, false);
  frames(1);
  // An exact comparison, which a NaN from dividing by a count of zero would fail too.
  EXPECT_EQ(g->eBary, Vector3::zero());
}

TEST_F(ZoneWorld, CheckFloorsAndGetDirAgainstPointsAndRays) {
  frames(1);  // in A: the search covers A's zones list, A then B
  struct Point {
    Vector3 at;
    bool found;
    Collider* floor;
    zone::Zone* zoneAfter;
  } points[] = {
      {{-5, 0.5f, 0}, true, floorA, a},
      {{5, 1, 0}, true, floorB, b},  // the upper floor is above the ray's start
      {{5, 3.5f, 0}, true, upper, b},
      {{50, 0, 0}, false, nullptr, b},  // nothing under it: everything stays
  };
  // The order of the points matters, since each successful call changes the current zone and the
  // miss at the end has to leave B in place.
  for (const Point& p : points) {
    RaycastHit hit;
    EXPECT_EQ(g->CheckFloors(p.at, hit), p.found) << p.at.x << "," << p.at.y;
    EXPECT_EQ(hit.collider, p.floor);
    if (p.found) {
      // The ray starts 1 above the point. For (5, 1) it starts at 2, under the upper floor at 3,
      // and meets FloorB after 2; for (5, 3.5) it starts at 4.5 and meets the upper floor after
      // 1.5.
      EXPECT_FLOAT_EQ(hit.distance, p.at.y + 1 - hit.point.y);
      EXPECT_EQ(g->currentFloor.get(), p.floor);
    }
    EXPECT_EQ(g->currentZone.get(), p.zoneAfter);
  }

  g->currentZone = *a;
  // GetDir ranks floors by their distance from the camera, not along the ray. From height 10 the
  // upper floor is 7 away and FloorB 10, so the ray from below also ends on the upper one.
  cam->transform().setPosition({5, 10, 0});
  struct Cast {
    Ray ray;
    Collider* floor;
  } rays[] = {
      {{{5, 10, 0}, {0, -1, 0}}, upper},
      {{{-5, 10, 0}, {0, -1, 0}}, floorA},
      // From below: the ray meets B's floor first, but the upper one is nearer the camera.
      {{{5, -5, 0}, {0, 1, 0}}, upper},
      {{{5, 10, 0}, {0, 1, 0}}, nullptr},
  };
  for (const Cast& c : rays) {
    RaycastHit hit;
    EXPECT_EQ(g->GetDir(c.ray, {123, 4, 5}, hit), c.floor != nullptr);
    EXPECT_EQ(hit.collider, c.floor);
    EXPECT_EQ(g->currentZone.get(), a) << "GetDir changes nothing";
  }
}

TEST_F(ZoneWorld, FloorsAtTheSameDistanceGoToTheLaterOne) {
  // Lies exactly on FloorA but belongs to B, the later zone, so the choice between the two rests
  // on order alone.
  Collider& twin = floor("Twin", {-5, 0, 0}, {10, 0, 10});
  b->floors.emplace_back(twin);
  frames(1);
  EXPECT_EQ(player->floor.get(), &twin) << "start-up: zone order, then floor order";
  EXPECT_EQ(player->currentZone.get(), b);
  g->currentZone = *a;
  RaycastHit hit;
  ASSERT_TRUE(g->CheckFloors({-5, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &twin);
  EXPECT_EQ(g->currentZone.get(), b);
  // CheckFloors has just moved the current zone to B. It is put back so that GetDir searches from
  // A as well, with the twin's zone last.
  g->currentZone = *a;
  ASSERT_TRUE(g->GetDir({{-5, 5, 0}, {0, -1, 0}}, {}, hit));
  EXPECT_EQ(hit.collider, &twin);
}

TEST_F(ZoneWorld, ThePKeyIsHeldWhileDown) {
  frames(1);
  Input::of(*world).setKey(Key::P, true);
  // The flag is refreshed during a frame, so each key change needs one before it can be checked.
  frames(1);
  EXPECT_TRUE(g->keyHeld);
  Input::of(*world).setKey(Key::P, false);
  frames(1);
  EXPECT_FALSE(g->keyHeld);
}

}  // namespace
}  // namespace mc::test

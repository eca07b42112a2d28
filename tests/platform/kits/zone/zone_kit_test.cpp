/*
 * Runs the zone player controller and orbit camera in a real world with ground, physics and
 * simulated input. The fixture builds the player, its vitals and a camera looking along +x, then
 * lets them settle. Tests press keys, touch controls or call Attack, advance frames of 1/50 s and
 * compare positions, health and energy with values worked out from speed and time. The two small
 * components at the top stand in for the vitals and the pause switch, which the controller reaches
 * through interfaces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/kits/zone/zone_links.h"
#include "platform/kits/zone/zone_orbit_camera.h"
#include "platform/kits/zone/zone_player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace mc::test {

// A combatant record and a pause switch as the zone framework provides them.
class KitVitals : public Component, public ZoneVitals {
  MC_COMPONENT(KitVitals)
 public:
  float health = 100, energy = 50;
  // Handing out references lets a strike change these fields in place, which is how the tests see
  // energy and health drop.
  float& vitalHealth() override { return health; }
  float& vitalEnergy() override { return energy; }
};
MC_REFLECT(KitVitals) {}

class KitPause : public Component, public ZonePause {
  MC_COMPONENT(KitPause)
 public:
  bool paused = false;
  bool zonePaused() const override { return paused; }
};
MC_REFLECT(KitPause) {}

namespace {

class ZoneKit : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 50;

  ZoneKit() {
    world = std::make_unique<World>(WorldSettings{});
    Object& ground = world->createObject("Ground");
    // The box is 1 m thick, so its centre at -0.5 puts the walking surface at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({100, 1, 100});
    Object& p = world->createObject("Player");
    p.addComponent<RigidBody>();
    // Raising the capsule by 1 m places the player's origin at its feet, so standing on the ground
    // reads as y = 0.
    p.addComponent<CapsuleCollider>().setCenter({0, 1, 0});
    vitals = &p.addComponent<KitVitals>();
    player = &p.addComponent<ZonePlayerController>();
    Object& c = world->createObject("Main Camera");
    c.setTag("MainCamera");
    c.addComponent<Camera>();
    c.transform().setPosition({-8, 3, 0});
    cam = &c.addComponent<ZoneOrbitCamera>();
    cam->yaw = 90;  // looking along +x, once the follow has turned it there
    // 1.2 s for the player to come to rest on the ground and the camera to swing behind it.
    frames(60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  Input& input() { return Input::of(*world); }
  // Builds an ability with one cone-shaped hit check that carries one damage spawn.
  static DataAsset<AbilityObject> ability(CostType cost, float costValue, float range, float cone,
                                          float damage) {
    auto a = std::make_shared<AbilityObject>();
    a->ability.cost = cost;
    a->ability.costValue = costValue;
    ASCollCheck check;
    check.checkType = CollCheckType::angleRange;
    check.conicAngle = cone;
    check.range = range;
    ASSpawn spawn;
    // Equal bounds leave no spread, so the expected health is an exact number.
    spawn.lowValue = spawn.highValue = damage;
    check.spawns.push_back(spawn);
    a->ability.collChecks.push_back(check);
    return {"test", a};
  }
  // The collider gives a strike something to hit and the vitals something to hurt.
  KitVitals& dummy(Vector3 at) {
    Object& o = world->createObject("Dummy");
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>();
    return o.addComponent<KitVitals>();
  }

  // Owns the objects and components; the raw pointers below are valid only while their components
  // live in it.
  std::unique_ptr<World> world;
  KitVitals* vitals;
  ZonePlayerController* player;
  ZoneOrbitCamera* cam;
};

TEST_F(ZoneKit, WalksAndRunsAlongTheCamerasHeadingAndJumpsFromTheGround) {
  EXPECT_TRUE(player->grounded);
  input().setKey(Key::W, true);
  // 25 frames are 0.5 s: 1.5 m at the walking speed of 3 m/s, and 3 m at the running speed of 6
  // m/s further down.
  frames(25);
  const Vector3 walked = player->transform().position();
  EXPECT_NEAR(walked.x, 3 * 0.5f, 0.15f) << "forward is the camera's heading, +x";
  EXPECT_NEAR(walked.z, 0, 1e-3);
  EXPECT_NEAR(dot(player->transform().forward(), Vector3::right()), 1, 1e-3) << "turned to go";
  input().setKey(Key::LeftShift, true);
  frames(25);
  EXPECT_NEAR(player->transform().position().x - walked.x, 6 * 0.5f, 0.15f);
  input().setKey(Key::W, false);
  input().setKey(Key::LeftShift, false);
  input().tapKey(Key::Space);
  frames(25);  // the top of a 5 m/s jump, 1.27 m up
  EXPECT_FALSE(player->grounded);
  EXPECT_GT(player->transform().position().y, 1);
  // The whole jump lasts about 1 s (2 * 5 / 9.81), so 2 s more is ample for landing.
  frames(100);
  EXPECT_TRUE(player->grounded);
  EXPECT_NEAR(player->transform().position().y, 0, 0.05f);
}

TEST_F(ZoneKit, AStrikeHurtsEachCombatantInItsConeOnceAndEnergyGatesIt) {
  // Costs 20 energy, reaches 2 m over 90 degrees and deals 10 damage. Both dummies stand 1.5 m to
  // a side, within reach, so the angle alone spares the one behind.
  player->abilities = {ability(CostType::energy, 20, 2, 90, 10)};
  KitVitals& ahead = dummy({1.5f, 0.5f, 0});    // in front (the player faces +z at rest)
  KitVitals& behind = dummy({-1.5f, 0.5f, 0});  // outside the 90 degree cone
  // Turns the player from +z to +x, which brings the first dummy to the middle of the cone.
  player->transform().setRotation(Quaternion::euler(0, 90, 0));
  frames(1);
  ASSERT_TRUE(player->Attack());
  EXPECT_FALSE(player->Attack()) << "one attack at a time";
  // 0.8 s lets the attack run out, so that the next one is accepted.
  frames(40);
  EXPECT_EQ(ahead.health, 90) << "hurt once in the whole hit window";
  EXPECT_EQ(behind.health, 100);
  EXPECT_EQ(vitals->energy, 30);
  ASSERT_TRUE(player->Attack());
  frames(40);
  EXPECT_EQ(vitals->energy, 10);
  // Energy went 50, 30, 10. A refused attack costs nothing and does not count as a strike.
  EXPECT_FALSE(player->Attack()) << "10 energy does not exceed the cost of 20";
  EXPECT_EQ(player->strikes, 2);
  EXPECT_EQ(ahead.health, 80);
  player->TakeDamage(15);
  EXPECT_EQ(vitals->health, 85);
}

TEST_F(ZoneKit, OnPhonesTheTouchKitsStickAndButtonsDriveIt) {
  // A free ability keeps energy out of this test.
  player->abilities = {ability(CostType::None, 0, 2, 90, 10)};
  Object& controls = world->createObject("Controls");
  auto& stick = controls.addComponent<TouchJoystick>();
  // The names tie the touch controls to the input the controller reads; with other names nothing
  // would move.
  stick.horizontalAxisName = "Horizontal";
  stick.verticalAxisName = "Vertical";
  Object& attack = world->createObject("Attack");
  auto& button = attack.addComponent<TouchButton>();
  button.buttonName = "Attack";
  frames(1);
  stick.onPointerDown();
  stick.drag({0, stick.range});  // full up: along the camera's heading
  // A full push walks at 3 m/s, so 0.5 s covers 1.5 m.
  frames(25);
  stick.onPointerUp();
  EXPECT_NEAR(player->transform().position().x, 1.5f, 0.15f);
  button.onPointerDown();
  // The button stays down across a whole frame, so that frame's update sees the press.
  frames(1);
  button.onPointerUp();
  EXPECT_TRUE(player->attacking);
  EXPECT_EQ(player->strikes, 1);
}

TEST_F(ZoneKit, APausedZoneWorldStopsTheController) {
  auto& pause = world->createObject("World").addComponent<KitPause>();
  pause.paused = true;
  // Fetched first, because the player pointer dangles once the controller is destroyed.
  Object& p = player->object();
  world->destroy(*player);
  frames(1);
  // This controller starts with the pause switch already in the world, unlike the fixture's.
  player = &p.addComponent<ZonePlayerController>();
  frames(1);
  input().setKey(Key::W, true);
  frames(20);
  EXPECT_NEAR(player->transform().position().x, 0, 1e-3);
  EXPECT_FALSE(player->Attack());
  pause.paused = false;
  // W is still held, so movement resumes by itself: 0.4 s at 3 m/s is 1.2 m.
  frames(20);
  EXPECT_GT(player->transform().position().x, 1);
}

TEST_F(ZoneKit, InitTakesTheCameraAngleAtOnceAndTheOrbitFollowsFromIt) {
  auto angle = std::make_shared<CamAngleObject>();
  angle->camAngle.xzDistance = 4;
  angle->camAngle.positionHeight = 5;
  angle->camAngle.rotation = Quaternion::euler(35, 180, 0);
  angle->camAngle.distance = 9;
  cam->camAngleObject = {"test", angle};
  player->transform().setPosition({2, 0, 3});
  player->transform().setRotation(Quaternion::identity());
  cam->Init();
  // The player at (2, 0, 3) faces +z, so 4 behind gives z = -1 and 5 above gives y = 5. No frame
  // runs in between: Init places the camera itself.
  EXPECT_EQ(cam->transform().position(), Vector3(2, 5, -1)) << "4 behind, 5 above";
  EXPECT_NEAR(cam->pitch, 35, 1e-3);
  EXPECT_NEAR(cam->yaw, 180, 1e-3);
  EXPECT_EQ(cam->distance, 9);
  // The camera shares this asset, so the next Init sees the switch without a new assignment.
  angle->camAngle.usePlayerForward = true;
  const Quaternion before = cam->transform().rotation();
  cam->Init();
  EXPECT_NEAR(dot(cam->transform().forward(), before * Vector3::forward()), 1, 1e-4)
      << "its own rotation kept";
  frames(100);
  // The orbit turns around a point above the player's feet, so the distance is measured from
  // there.
  const Vector3 pivot = player->transform().position() + Vector3(0, cam->targetHeight, 0);
  EXPECT_NEAR(distance(cam->transform().position(), pivot), 9, 0.05f) << "orbits at distance";
}

TEST_F(ZoneKit, DragTurnsTheOrbitAndWallsKeepTheCameraInFront) {
  // Taken before the drag, since the result is checked as a change: 40 units of mouse travel times
  // the drag speed.
  const float yaw = cam->yaw;
  input().setMouseButton(0, true);
  input().setAxis("Mouse X", 40);
  frames(1);
  input().setMouseButton(0, false);
  EXPECT_NEAR(cam->yaw, yaw + 40 * cam->dragSpeed, 1e-3);
  Object& wall = world->createObject("Wall");
  const Vector3 pivot = player->transform().position() + Vector3(0, cam->targetHeight, 0);
  // Points from the pivot to the camera. The wall goes 3 m along it with its thin axis on that
  // line, so it cuts the view squarely; its near face is at 2.9 m.
  const Vector3 out = cam->transform().position() - pivot;
  wall.transform().setPosition(pivot + out.normalized() * 3);
  wall.transform().setRotation(Quaternion::lookRotation(out));
  wall.addComponent<BoxCollider>().setSize({20, 20, 0.2f});
  frames(60);
  EXPECT_LT(distance(cam->transform().position(), pivot), 3) << "pulled in front of the wall";
}

}  // namespace
}  // namespace mc::test

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "flow/police_destroy.h"
#include "flow/robot_destroy.h"
#include "flow/score_script.h"
#include "platform/core/object.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/dragon_controller.h"
#include "player/my_third_person_character.h"

namespace mc::test {

// A flat 200 x 200 m navigation mesh with the game's enemy templates and a body tagged "Player".
class EnemyScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  EnemyScene() {
    WorldSettings settings;
    settings.assetsDir = MECHCITY_ASSETS_DIR;
    world = std::make_unique<World>(settings);
    Object& ground = world->createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({200, 1, 200});
    world->createObject("NavSurface").addComponent<NavSurface>();
    player = &world->createObject("Player");
    player->setTag("Player");
    ScoreScript::DeadTrafficCarCount = RobotDestroy::robotscore = PoliceDestroy::policescore = 0;
  }

  // Makes the "Player" body the player's robot, standing still (a fit target for enemy fire).
  MyThirdPersonCharacter& robotBody() {
    player->addComponent<RigidBody>().setIsKinematic(true);
    player->addComponent<CapsuleCollider>();
    return player->addComponent<MyThirdPersonCharacter>();
  }
  // Makes the "Player" body the dragon, standing still.
  DragonController& dragonBody() {
    player->addComponent<RigidBody>().setIsKinematic(true);
    player->addComponent<CapsuleCollider>();
    return player->addComponent<DragonController>();
  }
  TemplateRef asset(const std::string& name) { return {world->templates().get(name)}; }
  Object& spawn(const std::string& name, Vector3 at) {
    Object* o = world->instantiate(asset(name), at, Quaternion::identity());
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Object& point(Vector3 at) {
    Object& o = world->createObject("Point");
    o.transform().setPosition(at);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(kDt);
  }
  void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
  // Runs frames until `done` holds or `seconds` have passed; true if it held.
  template <class F>
  bool runUntil(F done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt); i < n; ++i) {
      if (done()) return true;
      world->frame(kDt);
    }
    return done();
  }
  int count(const std::string& tag) const { return world->countWithTag(tag); }

  std::unique_ptr<World> world;
  Object* player = nullptr;
};

}  // namespace mc::test

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "city_layout.h"
#include "platform/animation/animator.h"
#include "platform/core/object_reader.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"
#include "platform/input/touch_joystick.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "player/dragon_controller.h"
#include "player/my_third_person_character.h"
#include "player/my_third_person_user_control.h"

namespace mc::test {

// Layers of the city: ground, buildings, overhangs.
inline constexpr int kGroundLayer = 9;
inline constexpr int kBuildingLayer = 10;
inline constexpr int kHeadLayer = 11;
inline constexpr float kStep = 0.02f;

// A world on the repository's assets with a ground slab, a main camera behind the origin and
// helpers to add the robot (or other templates) and static boxes.
class PlayerScene : public ::testing::Test {
 protected:
  PlayerScene() {
    WorldSettings settings;
    settings.assetsDir = MECHCITY_ASSETS_DIR;
    world = std::make_unique<World>(settings);
    box("Ground", {0, -0.5f, 0}, {100, 1, 100}, kGroundLayer);
  }

  Object& box(const std::string& name, Vector3 center, Vector3 size, int layer) {
    Object& o = world->createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }

  Object& camera(Vector3 position, Vector3 euler) {
    Object& o = world->createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    o.addComponent<Camera>();
    return o;
  }

  Object& spawn(const std::string& templateName, Vector3 position = {}) {
    const Template* t = world->templates().get(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    Object* o = world->instantiate(TemplateRef{t}, position, Quaternion::identity());
    EXPECT_NE(o, nullptr);
    return *o;
  }

  // The robot at `position`, facing +z, with the robot's touch controls in the scene and the
  // objects its context controls show and hide (see control()).
  MyThirdPersonCharacter& robot(Vector3 position = {}) {
    std::ifstream in(std::string(MECHCITY_ASSETS_DIR) + "/templates/Robot.json");
    nlohmann::ordered_json shown;
    nlohmann::json objects = nlohmann::json::array();
    for (const char* field : kContextControls) {
      shown[field] = field;
      objects.push_back({{"id", field}, {"name", std::string("control ") + field}});
    }
    nlohmann::ordered_json o = city::sceneCopy(nlohmann::ordered_json::parse(in), "robot", "robot",
                                               {{"UIControlsHandler", shown}});
    o["position"] = {position.x, position.y, position.z};
    objects.push_back(nlohmann::json::parse(o.dump()));
    EXPECT_EQ(load(objects), "");
    for (const char* field : kContextControls)
      contextControls_[field] = world->find(std::string("control ") + field);
    controls();
    Object* robot = world->find("Robot");
    EXPECT_NE(robot, nullptr);
    return *robot->getComponent<MyThirdPersonCharacter>();
  }
  // The object that the context controls' field of this name shows and hides.
  Object& control(const std::string& field) { return *contextControls_.at(field); }
  static constexpr const char* kContextControls[] = {"TransformBtn", "sprintBtn",    "KickBtn",
                                                     "JumpBtn",      "MoveJoystick", "AimJoystick",
                                                     "CarPickBtn",   "CarThrowBtn",  "Gunbtn"};

  // The dragon from its template, as a scene places it: with its control group (inactive) and
  // the robot's, and the touch controls.
  DragonController& dragon(Vector3 position = {}) {
    std::ifstream in(std::string(MECHCITY_ASSETS_DIR) + "/templates/Dragon.json");
    nlohmann::ordered_json o =
        city::sceneCopy(nlohmann::ordered_json::parse(in), "dragon", "dragon",
                        {{"DragonController",
                          {{"Controls", "dragonControls"}, {"RobotControls", "robotControls"}}}});
    o["position"] = {position.x, position.y, position.z};
    const std::string errors =
        load({nlohmann::json::parse(o.dump()),
              {{"id", "dragonControls"}, {"name", "DragonControls"}, {"active", false}},
              {{"id", "robotControls"}, {"name", "RobotControls"}}});
    EXPECT_EQ(errors, "");
    controls();
    return *world->find("Dragon")->getComponent<DragonController>();
  }

  // Loads objects as a scene file would bring them; the errors, one per line.
  std::string load(const nlohmann::json& objects) {
    ObjectReader reader(*world, "Scene.json");
    for (size_t i = 0; i < objects.size(); ++i)
      reader.readObject(objects[i], "objects[" + std::to_string(i) + "]");
    reader.resolveFields();
    std::string errors;
    for (const std::string& e : reader.errors()) errors += e + "\n";
    if (!reader.failed()) world->commit(reader.takeObjects());
    return errors;
  }

  // For a test that builds a fresh world.
  void resetControls() { controlsMade_ = false; }

  // On-screen controls answering the robot's and the dragon's names.
  void controls() {
    if (controlsMade_) return;
    controlsMade_ = true;
    Object& stick = world->createObject("MoveJoystick");
    auto& j = stick.addComponent<TouchJoystick>();
    j.horizontalAxisName = "Horizontal";
    j.verticalAxisName = "Vertical";
    for (const char* name :
         {"Jump", "kick", "GroundPunch", "Crouch", "Sprint", "Fire", "Up", "Down"})
      world->createObject(name).addComponent<TouchButton>().buttonName = name;
  }

  TouchButton& button(const std::string& name) {
    return *world->find(name)->getComponent<TouchButton>();
  }
  void press(const std::string& name) { button(name).onPointerDown(); }
  void release(const std::string& name) { button(name).onPointerUp(); }
  void tap(const std::string& name) {
    press(name);
    release(name);
  }
  void stick(float h, float v) {
    auto* j = world->find("MoveJoystick")->getComponent<TouchJoystick>();
    j->setAxisValue("Horizontal", h);
    j->setAxisValue("Vertical", v);
  }

  // One physics step per frame by default, so that a press is seen by exactly one step.
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }
  // A few steps for the robot to sink into the ground's resting depth and come to rest.
  void settle() { frames(10); }
  void runFor(float seconds, float dt = kStep) {
    frames(static_cast<int>(std::lround(seconds / dt)), dt);
  }

  static const std::string& state(const Object& o, int layer = 0) {
    return o.getComponent<Animator>()->getCurrentStateName(layer);
  }

  std::unique_ptr<World> world;

 private:
  bool controlsMade_ = false;
  std::map<std::string, Object*> contextControls_;  // found while active, kept while hidden
};

}  // namespace mc::test

#pragma once

#include <string>
#include <vector>

#include "platform/kits/traffic/traffic_car.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/kits/traffic/traffic_manager.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {

// Flat ground with loops and cars on it; one physics step per frame.
class TrafficScene : public PhysicsScene {
 protected:
  TrafficScene() { ground(); }

  // A new world with only the ground (for tables of cases).
  void freshWorld() {
    world.reset();
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    world = std::make_unique<World>(settings);
    ground();
  }
  void ground() { box("ground", {0, -0.5f, 0}, {2000, 1, 2000}); }

  TrafficLoop& loop(const std::string& name, std::vector<Vector3> points, float offset = 2.5f) {
    auto& l = object(name, {}).addComponent<TrafficLoop>();
    l.points = std::move(points);
    l.laneOffset = offset;
    return l;
  }
  // A car standing on its loop's lane `along` metres from the lane's start, facing along it.
  TrafficCar& car(const std::string& name, TrafficLoop& on, float along, float cruise = 10) {
    const LanePath::Place place = on.lane().at(along);
    Object& o = object(name, place.point);
    o.transform().setRotation(Quaternion::lookRotation(on.lane().direction(place.segment)));
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2, 1.5f, 4.6f});
    box.setCenter({0, 0.75f, 0});
    o.addComponent<RigidBody>().setMass(1200);
    auto& c = o.addComponent<TrafficCar>();
    c.loop = &on;
    c.cruiseSpeed = cruise;
    return c;
  }
  static RigidBody& bodyOf(TrafficCar& c) { return *c.getComponent<RigidBody>(); }
  static float speedOf(TrafficCar& c) { return bodyOf(c).velocity().magnitude(); }
  // How far the car stands off its lane, sideways.
  static float offLane(TrafficCar& c) {
    return std::abs(c.loop->lane().follow(c.segment, c.transform().position()).side);
  }
};

}  // namespace mc::test

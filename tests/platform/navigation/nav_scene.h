#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_world.h"

namespace mc::test {

// A world whose boxes reach the navigation layer through a geometry provider, as the physics
// layer's static colliders will; shared by the navigation tests and benchmark.
class NavScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit NavScene(WorldSettings settings = {}) : world(std::move(settings)) {
    provider_ = NavGeometry::addProvider([this](World& w, std::vector<NavBox>& out) {
      if (&w == &world) out.insert(out.end(), boxes.begin(), boxes.end());
    });
  }
  ~NavScene() { NavGeometry::removeProvider(provider_); }
  NavScene(const NavScene&) = delete;
  NavScene& operator=(const NavScene&) = delete;

  // Top face at y = 0.
  void ground(Vector3 center, float halfX, float halfZ, int layer = 0) {
    boxes.push_back({center - Vector3(0, 0.5f, 0), Vector3(halfX, 0.5f, halfZ), {}, layer});
  }
  // Standing on the ground, `height` tall.
  void block(Vector3 footCenter, float halfX, float halfZ, float height = 3) {
    boxes.push_back(
        {footCenter + Vector3(0, height / 2, 0), Vector3(halfX, height / 2, halfZ), {}, 0});
  }

  // 40 x 40 m of ground with a 16 m wall across the middle (z = 0, x from -8 to 8).
  void groundWithWall() {
    ground({0, 0, 0}, 20, 20);
    block({0, 0, 0}, 8, 0.5f, 2);
  }

  NavSurface& surface() {
    Object& o = world.createObject("Surface");
    return o.addComponent<NavSurface>();
  }

  NavAgent& agent(Vector3 position, float stoppingDistance = 0) {
    Object& o = world.createObject("Agent");
    o.transform().setPosition(position);
    NavAgent& a = o.addComponent<NavAgent>();
    a.stoppingDistance = stoppingDistance;
    return a;
  }

  NavigationWorld& nav() { return world.system<NavigationWorld>(); }

  void run(float seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) world.frame(kFrame);
  }

  World world;
  std::vector<NavBox> boxes;

 private:
  int provider_ = 0;
};

}  // namespace mc::test

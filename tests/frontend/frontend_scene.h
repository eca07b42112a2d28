/*
 * Lets a test load a front-end scene by name, step its world in frames of 1/60 s and read back
 * what is shown or logged. The constructor resets the static flags before it builds the world,
 * because statics outlive the fixture and would carry values from one test to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frontend/main_menu.h"
#include "frontend/start_imagecontroller.h"
#include "platform/core/object.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace mc::test {

// A world over the game's own assets with the front end's process-wide flags as at start-up.
class FrontendScene : public ::testing::Test {
 protected:
  FrontendScene() {
    MainMenu::ads = true;
    MainMenu::mainmenufirst = true;
    StartImagecontroller::firstcount = 0;
    world = std::make_unique<World>(WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false});
    world->scenes().steppedLoads = true;
    EXPECT_TRUE(world->scenes().readBuildList());
  }

  void load(const std::string& scene) {
    ASSERT_TRUE(world->scenes().loadNow(world->scenes().buildIndexOf(scene)));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
  }
  // Rounds to whole frames instead of truncating, so float error can't lose one: 0.95 s is meant
  // to be 57 frames even if the product falls just below 57.
  void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  Object& named(const std::string& name) {
    Object* o = world->find(name);
    if (!o)
      for (auto& each : world->objects())
        if (each->name() == name) o = each.get();
    EXPECT_TRUE(o) << name;
    return *o;
  }
  bool shown(const std::string& name) { return named(name).activeInHierarchy(); }
  const std::string& scene() const { return world->scenes().activeScene().name; }
  bool logged(const std::string& line) const { return world->log().contains(line); }

  std::unique_ptr<World> world;
};

}  // namespace mc::test

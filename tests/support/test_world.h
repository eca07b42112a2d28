#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/world.h"
#include "support/probe.h"

namespace mc::test {

// A fresh world per test with the repository's assets, an in-memory store and a fixed frame.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    clearJournal();
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA "/assets";
    world = std::make_unique<World>(settings);
  }

  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }
  // Runs frames of `dt` until `seconds` have passed.
  void runFor(double seconds, double dt = 1.0 / 60) {
    frames(static_cast<int>(std::lround(seconds / dt)), dt);
  }
  Probe& probe(const std::string& name, Transform* parent = nullptr) {
    return world->createObject(name, parent).addComponent<Probe>();
  }

  std::unique_ptr<World> world;
};

}  // namespace mc::test

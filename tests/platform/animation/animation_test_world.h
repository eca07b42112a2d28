#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/world.h"
#include "support/probe.h"

namespace mc::test {

// A fresh world whose assets are the animator fixtures under tests/data/animators.
class AnimationTest : public ::testing::Test {
 protected:
  // A binary fraction keeps normalized times exact, so frame counts can be asserted.
  static constexpr float kDt = 1.0f / 64;

  AnimationTest() {
    clearJournal();
    WorldSettings settings;
    settings.assetsDir = MECHCITY_TEST_DATA;
    world = std::make_unique<World>(settings);
  }

  Animator& animated(const std::string& controller, const std::string& name = "actor") {
    Animator& a = world->createObject(name).addComponent<Animator>();
    EXPECT_TRUE(a.setController(controller));
    return a;
  }
  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }
  int logged(const std::string& part) const {
    int n = 0;
    for (const LogLine& line : world->log().lines()) n += line.text.find(part) != std::string::npos;
    return n;
  }

  std::unique_ptr<World> world;
};

}  // namespace mc::test

/*
 * Runs the PropsDemo scene from the real assets frame by frame and checks what is left at chosen
 * moments. The fixture finds the scene through the build list, which must be read first, and the
 * tests advance time with runFor before looking objects up by path, name or tag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"

namespace mc {
namespace {

constexpr float kFrame = 1.0f / 60;

class PropsDemo : public ::testing::Test {
 protected:
  PropsDemo() : world(WorldSettings{MECHCITY_ASSETS_DIR, "", 0, false}) {
    EXPECT_TRUE(world.scenes().readBuildList());
    EXPECT_TRUE(world.scenes().loadNow(world.scenes().buildIndexOf("PropsDemo")));
  }
  void runFor(float seconds) {
    // Rounding keeps the frame count right: 3.9 s at 1/60 s is 234 frames, and a float quotient
    // just under that would lose one if truncated.
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) world.frame(kFrame);
  }
  int named(const std::string& name) const {
    int n = 0;
    // An object marked for destruction can still be in the list, so it is left out of the count.
    for (auto& o : world.objects()) n += o->name() == name && !o->destroying();
    return n;
  }
  World world;
};

TEST_F(PropsDemo, BarrelsGoOffInTurnAndThrowTheCratesAround) {
  ASSERT_GT(world.scenes().buildIndexOf("PropsDemo"), world.scenes().buildIndexOf("PrewScene"));
  Object* crate = world.find("Crates/Crate0");
  ASSERT_NE(crate, nullptr);
  const Vector3 before = crate->transform().position();
  runFor(3.9f);
  EXPECT_NE(world.find("Barrels/Barrel0"), nullptr);
  EXPECT_LT(distance(crate->transform().position(), before), 0.1f);
  runFor(0.3f);
  EXPECT_EQ(world.find("Barrels/Barrel0"), nullptr);
  EXPECT_NE(world.find("Barrels/Barrel1"), nullptr);
  EXPECT_GT(distance(crate->transform().position(), before), 0.5f) << "thrown by the blast";
  runFor(12.1f);
  EXPECT_NE(world.find("Barrels"), nullptr) << "the group outlives its barrels";
  EXPECT_EQ(world.find("Barrels/Barrel3"), nullptr);
}

TEST_F(PropsDemo, TheSpawnerFillsUpToItsCapAndTheTurretsRocketsExpire) {
  Input::of(world).setMouseButton(0, true);
  runFor(10);
  // Only rockets still alive are counted, so with a 4 s life this is the output of the last 4 s,
  // not of all 10.
  const int rockets = named("TurretRocket");
  EXPECT_GT(rockets, 10);
  EXPECT_LT(rockets, 18) << "each rocket removes itself after 4 s";
  Input::of(world).setMouseButton(0, false);
  runFor(50);
  EXPECT_EQ(named("TurretRocket"), 0);
  EXPECT_EQ(world.countWithTag("Enemy"), 6) << "the spawner's cap";
  ASSERT_NE(world.find("Spawner")->getComponent<MeshRenderer>(), nullptr);
  EXPECT_FALSE(world.find("Spawner")->getComponent<MeshRenderer>()->enabled()) << "hidden";
}

}  // namespace
}  // namespace mc

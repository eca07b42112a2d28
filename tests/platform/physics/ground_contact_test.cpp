/*
 * Checks that bodies resting on or moving over boxes get steady contacts: no gaps or pops at the
 * seams between tiles, no fall on the first step, walls that still block, and friction and bounce
 * that follow the combine rules. Two small components run in fixedUpdate and gather what the tests
 * read: one drives a capsule and counts missed ground probes, the other records probe hits of a
 * body loaded from scene text. The fixtures lay the floor and make the bodies, and the tests then
 * advance the world in fixed steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/physics/physics_scene.h"
#include "support/scene_text.h"

namespace mc::test {

// Walks its capsule along +x at a set speed every physics step and runs a ground probe like
// the player's: a ray from 0.1 m above the feet, straight down, 0.1 m long.
class Walker : public Component {
  MC_COMPONENT(Walker)
 public:
  // Zero while the capsule settles: nothing is counted until a test sets a speed.
  float speed = 0;
  int steps = 0;
  int misses = 0;
  // Starts far below the floor so that the first counted step replaces it.
  float highest = -1e9f;

  void fixedUpdate() {
    RigidBody& rb = *object().getComponent<RigidBody>();
    const Vector3 feet = transform().position();
    if (speed > 0) {
      ++steps;
      // The ray ends exactly at the feet, so it hits only while they are at or below the floor's
      // top; a lift of even a few millimetres counts as a miss.
      if (!world().system<PhysicsWorld>().raycast(feet + Vector3::up() * 0.1f, Vector3::down(),
                                                  0.1f))
        ++misses;
      highest = std::max(highest, feet.y);
    }
    // The vertical velocity is passed through, leaving gravity and contacts to decide the height;
    // x is set afresh to undo what friction took in the last step.
    rb.setVelocity({speed, rb.velocity().y, 0});
  }
};

MC_REFLECT(Walker) {}

// Records, at each of its fixed updates, its height and whether the player's ground probe hits.
class FeetProbe : public Component {
  MC_COMPONENT(FeetProbe)
 public:
  std::vector<float> heights;
  std::vector<bool> hits;

  void fixedUpdate() {
    // This ray is 0.2 m long and so reaches 0.1 m below the feet, which tolerates a small gap that
    // Walker's probe would report.
    const Vector3 feet = transform().position();
    heights.push_back(feet.y);
    hits.push_back(world()
                       .system<PhysicsWorld>()
                       .raycast(feet + Vector3::up() * 0.1f, Vector3::down(), 0.2f)
                       .has_value());
  }
};

MC_REFLECT(FeetProbe) {}

namespace {

struct WalkCase {
  const char* name;
  float tile;  // 0: one slab
  float speed;
};

class GroundContact : public PhysicsScene, public ::testing::WithParamInterface<WalkCase> {
 protected:
  // Top faces at y = 0 over x in [-20, 20], z in [-2, 2].
  void lay(float tile) {
    if (tile == 0) {
      box("slab", {0, -0.5f, 0}, {40, 1, 4});
      return;
    }
    // The 1e-3 margin keeps rounding in the running sum from adding a row past the edge. A tile of
    // 0.5 gives 80 by 8 boxes, each centred half a tile in from its corner.
    for (float x = -20; x < 20 - 1e-3f; x += tile)
      for (float z = -2; z < 2 - 1e-3f; z += tile)
        box("tile", {x + tile / 2, -0.5f, z + tile / 2}, {tile, 1, tile});
  }
  // The capsule is 2 m tall and centred 1 m up, so the object's position is at its feet, which
  // both probes rely on. Frozen rotation keeps it from tipping over.
  Walker& walker() {
    Object& o = object("robot", {-18, 0, 0});
    auto& capsule = o.addComponent<CapsuleCollider>();
    capsule.setRadius(0.5f);
    capsule.setHeight(2);
    capsule.setCenter({0, 1, 0});
    o.addComponent<RigidBody>().setFreezeRotation(true);
    return o.addComponent<Walker>();
  }
};

TEST_P(GroundContact, TheGroundProbeHoldsOnEveryStepOfAWalk) {
  lay(GetParam().tile);
  Walker& w = walker();
  steps(50);  // settle
  w.speed = GetParam().speed;
  // Enough steps for 30 m, from x = -18 to about 12, which stays on the floor: at 5 m/s 30 / 5 /
  // 0.02 = 300 steps, at 12 m/s 125.
  steps(static_cast<int>(30 / w.speed / kStep));
  EXPECT_EQ(w.misses, 0) << "of " << w.steps << " steps";
  EXPECT_LT(w.highest, 0.01f) << "no pop at the seams";
}

INSTANTIATE_TEST_SUITE_P(Table, GroundContact,
                         ::testing::Values(WalkCase{"Slab5", 0, 5}, WalkCase{"Slab12", 0, 12},
                                           WalkCase{"HalfMetreTiles5", 0.5f, 5},
                                           WalkCase{"HalfMetreTiles12", 0.5f, 12},
                                           WalkCase{"TwoMetreTiles5", 2, 5},
                                           WalkCase{"TwoMetreTiles12", 2, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundContact, ABodyLoadedOnABoxRestsFromTheFirstStep) {
  // A capsule standing on a slab, both from one scene: its feet at the slab's top, y = 0.
  ASSERT_EQ(loadObjectsText(*world, "scene.json", R"([
    {"name": "slab", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
    {"name": "robot", "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 2, "center": [0, 1, 0]}},
      {"type": "RigidBody", "fields": {"freezeRotationX": true, "freezeRotationZ": true}},
      {"type": "FeetProbe"}]}
  ])"),
            std::vector<std::string>{});
  Object& robot = *world->find("robot");
  std::vector<float> after;
  for (int i = 0; i < 10; ++i) {
    steps(1);
    after.push_back(robot.transform().position().y);
  }
  const FeetProbe& probe = *robot.getComponent<FeetProbe>();
  // One fixed update per step pairs hits[i] with after[i] in the loop below.
  ASSERT_EQ(probe.hits.size(), 10u);
  for (size_t i = 0; i < probe.hits.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "step " << i);
    EXPECT_TRUE(probe.hits[i]) << "the slab is under the feet from the first step";
    EXPECT_NEAR(after[i], 0, 0.006f) << "it settles into the resting depth, no fall";
  }
  EXPECT_NEAR(robot.getComponent<RigidBody>()->velocity().y, 0, 1e-3f);
}

TEST_F(GroundContact, AWallOfStackedBoxesStillStopsAWalker) {
  lay(0.5f);
  // Two boxes make a wall 2 m high whose near face is at x = -10.5. In 150 steps at 5 m/s the
  // walker would cover 15 m, from -18 to -3, if nothing stopped it.
  for (float y : {0.5f, 1.5f}) box("wall", {-10, y, 0}, {1, 1, 4});
  Walker& w = walker();
  steps(50);
  w.speed = 5;
  steps(150);
  EXPECT_LT(w.transform().position().x, -10.5f + 0.01f) << "the open faces keep their normals";
  EXPECT_NEAR(w.transform().position().y, 0, 0.01f);
}

// A walker whose capsule has zero friction with the Minimum rule keeps the speed it sets
// each step; the standard surface drags it a little within each step.
TEST_F(GroundContact, AFrictionlessCapsuleKeepsItsSetSpeed) {
  for (bool frictionless : {false, true}) {
    SCOPED_TRACE(frictionless ? "frictionless" : "standard");
    lay(0);
    Walker& w = walker();
    if (frictionless) {
      PhysicsMaterial slick;
      slick.friction = 0;
      // Minimum takes the lower of the two frictions, so the capsule's zero wins whatever the slab
      // has.
      slick.frictionCombine = Combine::Minimum;
      w.object().getComponent<CapsuleCollider>()->setMaterial(slick);
    }
    steps(50);
    w.speed = 3;
    steps(20);
    const float speed = w.object().getComponent<RigidBody>()->velocity().x;
    if (frictionless)
      EXPECT_NEAR(speed, 3, 1e-4f);
    else
      EXPECT_LT(speed, 2.99f);
    world->destroy(w.object());
    // Lets the destroyed walker go before the next pass puts one in the same place.
    frames(1);
  }
}

struct BounceCase {
  const char* name;
  float ballBounce;
  Combine ballRule;
  float floorBounce;
  float expectedRise;  // fraction of the drop height reached after the first bounce
};

class Bounciness : public PhysicsScene, public ::testing::WithParamInterface<BounceCase> {};

// The ball's bottom falls 5 m, which takes about 1 s, and a full rebound takes as long again, so
// the 3 s simulated here hold the top of the first bounce.
TEST_P(Bounciness, TheCombinedBouncinessSetsTheRebound) {
  const BounceCase& c = GetParam();
  PhysicsMaterial floorMaterial;
  floorMaterial.bounciness = c.floorBounce;
  floor().setMaterial(floorMaterial);
  RigidBody& rb = ball("ball", {0, 5.5f, 0});
  PhysicsMaterial ballMaterial;
  ballMaterial.bounciness = c.ballBounce;
  ballMaterial.bounceCombine = c.ballRule;
  rb.object().getComponent<SphereCollider>()->setMaterial(ballMaterial);
  float lowest = 10, riseAfter = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    const float y = rb.transform().position().y - 0.5f;
    lowest = std::min(lowest, y);
    // Heights count only once the bottom has come within 5 cm of the floor; otherwise the drop
    // itself would pass for a rise.
    if (lowest < 0.05f) riseAfter = std::max(riseAfter, y);
  }
  EXPECT_NEAR(riseAfter / 5, c.expectedRise, 0.12f);
}

// The rebound speed scales with the combined bounciness and the height with its square: the
// average of 1 and 0 is 0.5, which gives 0.5 * 0.5 = 0.25 of the drop. Maximum gives 1 and the
// full height, Multiply gives 1 * 0 = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Bounciness,
    ::testing::Values(BounceCase{"StandardSurfacesDoNotBounce", 0, Combine::Average, 0, 0},
                      BounceCase{"AverageOfOneAndZero", 1, Combine::Average, 0, 0.25f},
                      BounceCase{"MaximumKeepsTheBouncierOne", 1, Combine::Maximum, 0, 1},
                      BounceCase{"MultiplyWithADeadFloor", 1, Combine::Multiply, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mc::test

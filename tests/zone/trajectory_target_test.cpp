#include "zone/trajectory_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "support/scene_text.h"
#include "support/test_world.h"

namespace mc::zone {
namespace {

using test::WorldTest;

class Trajectory : public WorldTest {
 protected:
  TrajectoryTarget& jumper(Vector3 at) {
    Object& o = world->createObject("jumper");
    o.transform().setPosition(at);
    return o.addComponent<TrajectoryTarget>();
  }
};

// The model's arc for the default jump settings, from the origin, upright.
struct Jump {
  const char* what;
  Vector3 target;
  float steps;        // returned by InitLaunch: model steps to the apex
  float launchUp;     // vertical launch speed, units a second
  float launchAlong;  // horizontal launch speed toward the target
  Vector3 apex;       // where the arc is at the apex
  float landsAt;      // how far along the arc is when it comes down to the target's height
};

TEST_F(Trajectory, ArcsReachLevelTargetsFallShortAboveAndClampBeyondTheLongestJump) {
  const Jump jumps[] = {
      {"10 along, level", {10, 0, 0}, 189.24f, 3.1706f, 1.5853f, {5, 5, 0}, 10},
      {"20 along: taken as 10", {20, 0, 0}, 189.24f, 3.1706f, 1.5853f, {5, 5, 0}, 10},
      {"5 along, level: half as high", {0, 0, 5}, 133.67f, 2.2444f, 1.1222f, {0, 2.5f, 2.5f}, 5},
      {"its own position: a small hop", {0, 0, 0}, 37.45f, 0.6408f, 0, {0, 0.2f, 0}, 0},
      {"6 along, 3 up: lands short",
       {6, 3, 0},
       178.94f,
       2.9990f,
       0.7537f,
       {2.248f, 4.472f, 0},
       3.55f},
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(j.what);
    TrajectoryTarget& t = jumper({0, 0, 0});
    t.targetLocation = j.target;
    const float steps = t.InitLaunch();
    EXPECT_TRUE(t.doTrajectory);
    EXPECT_NEAR(steps, j.steps, 0.05f);
    const Vector3 v = t.startingVelocity();
    EXPECT_NEAR(v.y, j.launchUp, 1e-3f);
    EXPECT_NEAR(std::hypot(v.x, v.z), j.launchAlong, 1e-3f);
    const Vector3 top = t.pointAt(steps);
    EXPECT_NEAR(top.x, j.apex.x, 0.02f);
    EXPECT_NEAR(top.y, j.apex.y, 0.02f);
    EXPECT_NEAR(top.z, j.apex.z, 0.02f);
    // Coming down through the target's height: the model is symmetric about the apex, so the
    // start height comes back at n = 2T + 1; above it earlier, found by a walk down the arc.
    float n = steps;
    while (t.pointAt(n + 0.01f).y > j.target.y) n += 0.01f;
    const Vector3 down = t.pointAt(n);
    EXPECT_NEAR(std::hypot(down.x, down.z), j.landsAt, 0.06f);
    if (j.target.y == 0) {
      EXPECT_NEAR(n, 2 * steps + 1, 0.05f);
    }
    world->destroy(t.object());
    frames(1);
  }
}

// Close below the start the climb allowance outweighs the length: the arc must still not leave
// backwards, away from the target.
TEST_F(Trajectory, ACloseTargetBelowNeverJumpsBackward) {
  for (Vector3 target : {Vector3{0.5f, -1, 0}, Vector3{0, -2, 0.3f}, Vector3{1, -2, 0}}) {
    SCOPED_TRACE(std::to_string(target.x) + ", " + std::to_string(target.y));
    TrajectoryTarget& t = jumper({0, 0, 0});
    t.targetLocation = target;
    t.InitLaunch();
    const Vector3 along = Vector3{target.x, 0, target.z}.normalized();
    EXPECT_GE(dot(t.startingVelocity(), along), 0);
    for (float n = 0; n < 500; n += 25) EXPECT_GE(dot(t.pointAt(n), along), -1e-5f) << n;
    world->destroy(t.object());
    frames(1);
  }
}

// Played back at about 384.6 model steps a real second, also while the game is paused.
TEST_F(Trajectory, PlaysOnUnscaledTimeUntilTheCallerStopsIt) {
  TrajectoryTarget& t = jumper({0, 1, 0});
  t.targetLocation = {10, 1, 0};
  t.InitLaunch();
  world->setTimeScale(0);
  runFor(0.49, 0.01);  // 188.5 steps: at the apex
  Vector3 p = t.transform().position();
  EXPECT_NEAR(p.x, 5, 0.05f);
  EXPECT_NEAR(p.y, 6, 0.01f);
  runFor(0.5, 0.01);  // 380.8 steps: back at the start height, 10 along
  p = t.transform().position();
  EXPECT_NEAR(p.x, 10, 0.1f);
  EXPECT_NEAR(p.y, 1, 0.1f);
  runFor(0.2, 0.01);
  EXPECT_LT(t.transform().position().y, 0) << "left alone it keeps falling along the arc";
  t.doTrajectory = false;
  p = t.transform().position();
  frames(10);
  EXPECT_EQ(t.transform().position(), p);
  // Launching again starts from where the object is now.
  t.targetLocation = p;
  t.InitLaunch();
  EXPECT_EQ(t.startingPosition(), p);
  frames(1);
  EXPECT_GT(t.transform().position().y, p.y);
}

TEST_F(Trajectory, DataWithoutGravityOrLengthIsRejected) {
  for (const char* field : {"dropSpeed", "maxLength"}) {
    SCOPED_TRACE(field);
    const std::vector<std::string> errors = test::loadObjectsText(
        *world, "jumps.json",
        std::string(R"([{"name": "j", "components": [{"type": "TrajectoryTarget", "fields": {")") +
            field + R"(": 0}}]}])");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("jumps.json: objects[0].components[0].fields.") + field),
              std::string::npos)
        << errors[0];
  }
}

}  // namespace
}  // namespace mc::zone

/*
 * Runs an orbit camera in a real World with simulated pointer, wheel and keys, and checks its
 * angles, distances and place after a known number of frames. Each test calls load(), which reads
 * the scene from JSON, then sets input and runs the frame that consumes it. Wanted angles and
 * distance change at once, while the camera eases towards them over many frames, so the tests
 * check the two separately.
 */
#include "player/camera_rotate.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "platform/math/math_expect.h"
#include "support/test_world.h"

namespace mc::test {

// Moves its object along +x in every update, before any late update runs.
class TargetMover : public Component {
  MC_COMPONENT(TargetMover)
 public:
  void update() { transform().translate({1, 0, 0}); }
};

MC_REFLECT(TargetMover) {}

namespace {

// A camera 10 units behind the origin looking along +z, orbiting a target at the origin.
class CameraRotateTest : public WorldTest {
 protected:
  // The fields go to the CameraRotate component. Without a target its targetObject stays unset,
  // which leaves the component to make one.
  CameraRotate& load(nlohmann::json fields = nlohmann::json::object(), bool withTarget = true,
                     Vector3 cameraEuler = {}) {
    nlohmann::json objects = nlohmann::json::array();
    if (withTarget) {
      objects.push_back({{"id", "target"}, {"name", "Target"}});
      fields["targetObject"] = "target";
    }
    objects.push_back({{"name", "Camera"},
                       {"position", {0, 0, -10}},
                       {"rotation", {cameraEuler.x, cameraEuler.y, cameraEuler.z}},
                       {"components", {{{"type", "CameraRotate"}, {"fields", fields}}}}});
    ObjectReader reader(*world, "Orbit.json");
    for (size_t i = 0; i < objects.size(); ++i)
      reader.readObject(objects[i], "objects[" + std::to_string(i) + "]");
    // The target is given by id, so links are resolved after all objects have been read and before
    // the world takes them over.
    reader.resolveFields();
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_FALSE(reader.failed());
    world->commit(reader.takeObjects());
    return *world->findObjectOfType<CameraRotate>();
  }
  Input& input() { return Input::of(*world); }
  // One frame with the primary pointer held and the pointer moved by (dx, dy).
  void drag(float dx, float dy) {
    // The button stays down after the call, so later frames still count as dragging.
    input().setMouseButton(0, true);
    input().moveMouse({dx, dy});
    frames(1);
  }
  void release() {
    input().setMouseButton(0, false);
    frames(1);
  }
};

TEST_F(CameraRotateTest, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    // One turn is added below -360 or taken off above 360, and the limits come after: -400 becomes
    // -40, which a minimum of -30 then raises to -30.
    float angle, min, max, expected;
  } cases[] = {
      {-400, -80, 80, -40}, {400, -80, 80, 40},      {-400, -30, 80, -30}, {90, -80, 80, 80},
      {12, -80, 80, 12},    {-725, -360, 360, -360},  // wraps only once: -365, then clamped
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(CameraRotateTest, DragOrbitsWithinThePitchLimits) {
  CameraRotate& orbit = load();
  drag(1, 0);  // heading +4 degrees
  EXPECT_FLOAT_EQ(orbit.xDeg, 4);
  for (int i = 0; i < 5; ++i) drag(0, -10);  // pitch +40 per frame
  EXPECT_FLOAT_EQ(orbit.yDeg, 80) << "dragged past 80 stays at 80";
  // Lets the rotation catch up with the angles. The button is held without movement, which keeps
  // the idle orbit from starting and shifting the heading.
  for (int i = 0; i < 200; ++i) drag(0, 0);
  expectSameRotation(orbit.transform().rotation(), Quaternion::euler(80, 4, 0), 0.1f);
  // The camera sits on the orbit: looking at the target from the current distance.
  expectNear(orbit.transform().position() + orbit.transform().forward() * orbit.currentDistance,
             Vector3::zero(), 1e-3f);
  for (int i = 0; i < 10; ++i) drag(0, 10);
  EXPECT_FLOAT_EQ(orbit.yDeg, -80);
}

TEST_F(CameraRotateTest, WheelAndModifierDragZoomBetweenTheLimitsWithSmoothing) {
  CameraRotate& orbit = load();
  frames(1);
  // The camera was placed 10 units away, so the starting distance does not come from its position.
  ASSERT_FLOAT_EQ(orbit.currentDistance, 5);
  input().scrollWheel(5);  // far more than enough to reach the near limit
  frames(1);
  EXPECT_FLOAT_EQ(orbit.desiredDistance, 0.6f);
  EXPECT_FLOAT_EQ(orbit.currentDistance, 5 + (0.6f - 5) * 0.1f) << "10 % of the gap per frame";
  for (int i = 0; i < 300; ++i) frames(1);
  EXPECT_NEAR(orbit.currentDistance, 0.6f, 1e-4f);
  input().scrollWheel(-100);
  frames(1);
  EXPECT_FLOAT_EQ(orbit.desiredDistance, 20);

  // Middle button with Left Alt and Left Control: "Mouse Y" zooms, nothing turns or idles.
  const float idle = orbit.idleTimer;
  const float heading = orbit.xDeg;
  input().setMouseButton(0, true);
  input().setMouseButton(2, true);
  input().setKey(Key::LeftAlt, true);
  input().setKey(Key::LeftControl, true);
  input().moveMouse({10, 1});
  frames(1);
  // The step is 0.02 x 40 x 0.125 x 20 = 2, which leaves 18. The sideways movement of 10 would
  // have turned the heading by 40 degrees in an orbit drag.
  EXPECT_FLOAT_EQ(orbit.desiredDistance, 20 - 1 * 0.02f * 40 * 0.125f * 20);
  EXPECT_EQ(orbit.idleTimer, idle);
  EXPECT_EQ(orbit.xDeg, heading) << "the zoom drag is not an orbit drag";
  input().setKey(Key::LeftAlt, false);
  input().moveMouse({1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(orbit.xDeg, heading + 4) << "without Left Alt it is an orbit drag";
}

TEST_F(CameraRotateTest, IdleOrbitStartsOnThe51stFrameAndEasesIn) {
  CameraRotate& orbit = load();
  frames(50);
  EXPECT_EQ(orbit.xDeg, 0);
  EXPECT_EQ(orbit.idleSmooth, 0);
  frames(1);
  EXPECT_FLOAT_EQ(orbit.idleSmooth, 0.0001f);
  EXPECT_FLOAT_EQ(orbit.xDeg, 200 * 0.001f * 0.0001f);
  float previous = orbit.idleSmooth;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    ASSERT_GT(orbit.idleSmooth, previous) << "the ease-in only grows";
    previous = orbit.idleSmooth;
  }
  frames(2000);
  EXPECT_FLOAT_EQ(orbit.idleSmooth, 1);
  const float heading = orbit.xDeg;
  frames(1);
  // The tolerance allows for rounding in the difference of two much larger headings.
  EXPECT_NEAR(orbit.xDeg - heading, 0.2f, 1e-3f) << "full speed: xSpeed × 0.001 per frame";

  // No movement is needed: holding the button is enough to count as a drag.
  drag(0, 0);
  EXPECT_EQ(orbit.idleTimer, 0) << "a drag restarts the idle time and the ease-in";
  EXPECT_EQ(orbit.idleSmooth, 0);
}

TEST_F(CameraRotateTest, WithoutAutomaticOrbitTheCameraStillEasesToItsAngles) {
  // Heading -30: the unsigned angle between the right axes reads as 30.
  CameraRotate& orbit = load({{"rotateOnOff", 0}}, true, {0, -30, 0});
  // Far beyond the 50 idle frames, so an ease-in still at 0 shows that rotateOnOff = 0 holds the
  // idle orbit back.
  frames(300);
  EXPECT_FLOAT_EQ(orbit.xDeg, 30);
  EXPECT_EQ(orbit.idleSmooth, 0);
  expectSameRotation(orbit.transform().rotation(), Quaternion::euler(0, 30, 0), 0.1f);
}

TEST_F(CameraRotateTest, PlacedAfterTheTargetMovedInTheSameFrame) {
  CameraRotate& orbit = load();
  Object& target = *world->find("Target");
  target.addComponent<TargetMover>();
  frames(3);
  expectNear(target.transform().position(), {3, 0, 0});
  // A camera that read the target before its update would trail one step behind, at x = 2.
  expectNear(orbit.transform().position(), {3, 0, -5}, 1e-4f);
}

TEST_F(CameraRotateTest, CreatesItsTargetInFrontOfTheCameraWhenAbsent) {
  CameraRotate& orbit = load(nlohmann::json::object(), false, {0, 90, 0});
  frames(1);
  std::vector<Object*> targets;
  for (auto& o : world->objects())
    if (o->name() == "Cam Target") targets.push_back(o.get());
  ASSERT_EQ(targets.size(), 1u) << "Init runs twice but creates one target";
  EXPECT_EQ(orbit.targetObject.get(), targets[0]);
  // Turned 90 degrees, the camera looks along +x from (0, 0, -10), and the target goes 5 units
  // ahead of it.
  expectNear(targets[0]->transform().position(), {5, 0, -10}, 1e-4f);
}

}  // namespace
}  // namespace mc::test

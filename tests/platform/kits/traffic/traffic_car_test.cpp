/*
 * Puts cars on loops of road points, steps the physics and checks speed, lane keeping, distances
 * and whether a car still drives. Traffic keeps to the right of the line through the points: a car
 * heading +z on a road at x = 0 runs at positive x. Obstacles are placed by hand in or near that
 * lane, and a scenario that needs a clean start calls freshWorld(), after which loops and cars
 * have to be created again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/kits/traffic/traffic_scene.h"

namespace mc::test {
namespace {

using TrafficCars = TrafficScene;

struct Square {
  const char* name;
  std::vector<Vector3> points;
};

// Round a square block both ways: right turns (lane inside) and left turns (lane outside).
TEST_F(TrafficCars, FollowItsLoopInItsLane) {
  const Square squares[] = {
      {"right turns", {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}},
      {"left turns", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}},
  };
  for (const Square& s : squares) {
    SCOPED_TRACE(s.name);
    freshWorld();
    TrafficLoop& l = loop("loop", s.points);
    TrafficCar& c = car("car", l, 10);
    float worstStraight = 0, worst = 0, fastest = 0;
    int segments = 0, last = c.segment;
    for (int i = 0; i < 60 * 50; ++i) {  // 60 s
      steps(1);
      // Places the car on the lane, starting from its current segment: how far along that segment
      // it is and how far to the side of the lane.
      const LanePath::Place at = l.lane().follow(c.segment, c.transform().position());
      // Within 12 m of either end of a segment the car may be turning, so only the looser limit of
      // 2 m applies there, not the 0.5 m for straights.
      const bool nearCorner = at.along < 12 || at.along > l.lane().length(at.segment) - 12;
      worst = std::max(worst, std::abs(at.side));
      if (!nearCorner) worstStraight = std::max(worstStraight, std::abs(at.side));
      fastest = std::max(fastest, speedOf(c));
      if (c.segment != last) ++segments;
      last = c.segment;
    }
    EXPECT_TRUE(c.driving());
    // At 10 m/s the car covers about 600 m on sides of about 100 m. Five segment changes are more
    // than the four of one lap and leave some margin for the corners.
    EXPECT_GE(segments, 5) << "more than a lap of about 390 m in a minute";
    EXPECT_LT(worstStraight, 0.5f);
    EXPECT_LT(worst, 2.0f) << "corners are cut a little, never left";
    EXPECT_NEAR(fastest, 10, 0.3f) << "cruising speed on the straights";
    EXPECT_GT(c.transform().up().y, 0.99f);
  }
}

// A two-point loop is a road driven there and back, turning round at each end.
TEST_F(TrafficCars, TurnRoundAtTheEndsOfATwoPointLoop) {
  TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 60}}, 3);
  TrafficCar& c = car("car", l, 5);
  float minX = 0, maxX = 0;
  for (int i = 0; i < 40 * 50; ++i) {
    steps(1);
    // Both road points have x = 0, so passing 2.5 m on each side proves that the car drove out in
    // one lane and came back in the other.
    minX = std::min(minX, c.transform().position().x);
    maxX = std::max(maxX, c.transform().position().x);
  }
  EXPECT_TRUE(c.driving());
  EXPECT_LT(minX, -2.5f) << "back along the other side";
  EXPECT_GT(maxX, 2.5f);
}

TEST_F(TrafficCars, SlowBehindACarAheadWithoutTouchingIt) {
  TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 1000}});
  TrafficCar& leader = car("leader", l, 35, 5);
  // Starts 25 m behind the leader and wants 12 m/s against its 5. Unchecked, it would close that
  // gap at 7 m/s in under 4 s, so 30 s is ample time to show a collision.
  TrafficCar& follower = car("follower", l, 10, 12);
  float closest = 1000;
  for (int i = 0; i < 30 * 50; ++i) {
    steps(1);
    closest =
        std::min(closest, distance(leader.transform().position(), follower.transform().position()));
  }
  EXPECT_NEAR(speedOf(leader), 5, 0.2f);
  EXPECT_NEAR(speedOf(follower), 5, 0.5f) << "held to the leader's speed";
  // The distance is measured between centres, and 4.6 m is one car length, two halves of 2.3 m.
  // What remains is the space between the bumpers, which may shrink to 80 % of stopGap.
  EXPECT_GT(closest, 4.6f + follower.stopGap * 0.8f) << "bumper to bumper at most stopGap";
  EXPECT_TRUE(leader.driving() && follower.driving());
}

TEST_F(TrafficCars, StopForABodyInTheWayAndGoOnOnceItIsGone) {
  TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 1000}});
  TrafficCar& c = car("car", l, 10);
  // The near edge is at 530 - 500 = 30 and the top is at y = 0, so the edge lies flush in the road
  // between the car and the crate.
  box("tile", {0, -0.5f, 530}, {100, 1, 1000});  // a ground tile from z = 30 on: its seam
  Object& crate = box("crate", {2.5f, 1, 40}, {2, 2, 2}).object();
  // The body is what makes the crate something to stop for. The test after this one puts up
  // colliders without a body, and the car drives on.
  auto& crateBody = crate.addComponent<RigidBody>();
  crateBody.setMass(50);
  runFor(15, kStep);
  EXPECT_LT(speedOf(c), 0.1f);
  // From the crate's near face, 1 m before its centre, to the car's nose, 2.3 m ahead of its own
  // centre.
  const float gap = crate.transform().position().z - 1 - (c.transform().position().z + 2.3f);
  EXPECT_GT(gap, 1.5f);
  EXPECT_LT(gap, c.stopGap + 1);
  EXPECT_NEAR(crate.transform().position().z, 40, 0.01f) << "never touched";
  world->destroy(crate);
  runFor(10, kStep);
  EXPECT_GT(c.transform().position().z, 100);
  EXPECT_TRUE(c.driving());
}

TEST_F(TrafficCars, StaticCollidersAheadAreNotBodiesInTheWay) {
  TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 1000}});
  TrafficCar& c = car("car", l, 10);
  // The underside is at y = 5.5, and the kerb below starts at x = 7, so neither reaches into the
  // lane at x = 2.5.
  box("sign", {2.5f, 6, 40}, {1, 1, 1});  // hangs over the lane, above the sweep
  box("kerb", {8, 1, 40}, {2, 2, 2});     // beside it
  runFor(8, kStep);
  // Eight seconds at 10 m/s are about 80 m, so z = 60 is well past both colliders even after a
  // slow start.
  EXPECT_GT(c.transform().position().z, 60);
}

// Two roads cross at the origin. Cars timed to meet there: the later one gives way, and
// neither touches the other. A car whose lane beyond the crossing is taken waits before it,
// never inside it.
TEST_F(TrafficCars, GiveWayAtCrossingsAndNeverWaitInside) {
  TrafficLoop& northSouth = loop("north-south", {{0, 0, -200}, {0, 0, 200}});
  TrafficLoop& eastWest = loop("east-west", {{-200, 0, 0}, {200, 0, 0}});
  // The helper's distance runs 5 m ahead of the distance from the first road point, hence the 5.
  // The car stands at z = -200 + 160 = -40.
  TrafficCar& north = car("north", northSouth, 5 + 160);  // 40 m south of the crossing
  // One metre closer to the crossing than the other car, so without giving way the two would get
  // there at nearly the same time.
  TrafficCar& east = car("east", eastWest, 5 + 161);
  float closest = 1000;
  for (int i = 0; i < 20 * 50; ++i) {
    steps(1);
    closest =
        std::min(closest, distance(north.transform().position(), east.transform().position()));
  }
  EXPECT_TRUE(north.driving() && east.driving());
  EXPECT_GT(closest, 4);
  EXPECT_GT(north.transform().position().z, 60) << "both crossed";
  EXPECT_GT(east.transform().position().x, 60);

  freshWorld();
  // No car drives here. The road only has to exist, because its lanes are what makes this place a
  // crossing.
  TrafficLoop& across = loop("north-south", {{0, 0, -200}, {0, 0, 200}});
  TrafficLoop& road = loop("east-west", {{-200, 0, 0}, {200, 0, 0}});
  TrafficCar& waiting = car("waiting", road, 5 + 170);  // 30 m west, on z = -2.5
  // The rear of this 4.4 m long box is at x = 6 - 2.2 = 3.8, which leaves 1.3 m after the crossing
  // lane at x = 2.5. A car of 4.6 m does not fit there, so entering would mean stopping inside the
  // crossing.
  Object& queue = box("queue", {6, 1, -2.5f}, {4.4f, 1.5f, 2}).object();
  queue.addComponent<RigidBody>().setMass(1500);
  runFor(10, kStep);
  EXPECT_LT(speedOf(waiting), 0.1f);
  // The nose, 2.3 m ahead of the centre, has to stay west of x = -2.5, the nearer lane of the
  // other road.
  EXPECT_LT(waiting.transform().position().x + 2.3f, -2.5f) << "stopped short of the crossing";
  (void)across;
}

// What is done to a cruising car: a velocity and a spin added to what it has, and a roll in
// degrees applied at once. The last field says whether it should stop driving because of it.
struct Knock {
  const char* name;
  Vector3 velocity;
  Vector3 spin;
  float roll;
  bool wrecks;
};

// Physics wins over the driver: a car knocked far off its lane, tipped over or spun round
// stops driving and stays where physics leaves it; a small bump is driven through.
TEST_F(TrafficCars, PushedFlippedOrSpunCarsStopDriving) {
  const Knock knocks[] = {
      {"small bump", {2, 0, 0}, {}, 0, false},
      {"pushed off the lane", {14, 0, 0}, {}, 0, true},
      {"flipped", {}, {}, 150, true},
      {"tipped on its side", {0, 3, 0}, {0, 0, 6}, 0, true},
      {"spun round", {}, {0, 12, 0}, 0, true},
  };
  for (const Knock& k : knocks) {
    SCOPED_TRACE(k.name);
    freshWorld();
    TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 1000}});
    TrafficCar& c = car("car", l, 10);
    // Lets the car settle in its lane at speed first, so the knock hits a driving car.
    runFor(4, kStep);
    RigidBody& body = bodyOf(c);
    if (k.roll != 0) {
      // Lifts the car before rolling it, so that the turned body has room above the ground.
      c.transform().setPosition(c.transform().position() + Vector3{0, 2, 0});
      c.transform().setRotation(c.transform().rotation() * Quaternion::euler(0, 0, k.roll));
    }
    // VelocityChange adds the vector to the velocity directly, whatever the mass, so the table's
    // values are plain metres per second.
    body.addForce(k.velocity, ForceMode::VelocityChange);
    body.setAngularVelocity(body.angularVelocity() + k.spin);
    runFor(8, kStep);
    EXPECT_EQ(c.wrecked, k.wrecks);
    if (k.wrecks)
      EXPECT_LT(speedOf(c), 0.5f) << "a wreck comes to rest";
    else
      EXPECT_LT(offLane(c), 0.5f);
  }
}

TEST_F(TrafficCars, KinematicOrHiddenCarsDoNotDrive) {
  TrafficLoop& l = loop("road", {{0, 0, 0}, {0, 0, 1000}});
  TrafficCar& held = car("held", l, 10);
  TrafficCar& hidden = car("hidden", l, 55);
  bodyOf(held).setIsKinematic(true);
  hidden.object().setActive(false);
  runFor(3, kStep);
  // A distance of 10 on this road is z = 5, and 55 is z = 50. In 3 s a driving car would be many
  // metres further on, so a tolerance of 1 cm means that neither has moved.
  EXPECT_NEAR(held.transform().position().z, 5, 0.01f);
  EXPECT_NEAR(hidden.transform().position().z, 50, 0.01f);
}

}  // namespace
}  // namespace mc::test

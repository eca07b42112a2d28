#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/impact.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {
namespace {

// Records the impacts it hears, one list per step.
struct ImpactRecorder : ImpactListener {
  std::vector<Impact> heard;
  std::function<void(const Impact&)> react;
  void onImpact(const Impact& impact) override {
    heard.push_back(impact);
    if (react) react(impact);
  }
};

class Impacts : public PhysicsScene {
 protected:
  // Steps until the ball first touches what is listened to; the impacts of that step.
  std::vector<Impact> untilFirstImpact(int maxSteps = 200) {
    for (int i = 0; i < maxSteps && recorder.heard.empty(); ++i) steps(1);
    return recorder.heard;
  }
  ImpactRecorder recorder;
};

struct Drop {
  float mass;
  float height;  // of the ball's bottom above the floor
};

// The landing's impulse is the momentum the floor takes out of the ball (it does not bounce);
// lying still, the floor holds its weight: m g for each step of 0.02 s.
TEST_F(Impacts, ALandingsImpulseIsTheBallsMomentumThenItsWeightEachStep) {
  for (Drop d : {Drop{1, 2}, Drop{4, 2}, Drop{1, 8}}) {
    SCOPED_TRACE("mass " + std::to_string(d.mass) + " from " + std::to_string(d.height));
    world.reset();
    world = std::make_unique<World>(WorldSettings{});
    recorder.heard.clear();
    BoxCollider& ground = floor();
    physics().listenImpacts(ground, recorder);
    RigidBody& ball = this->ball("ball", {0, d.height + 0.5f, 0}, 0.5f, d.mass);
    const std::vector<Impact> first = untilFirstImpact();
    ASSERT_EQ(first.size(), 1u);
    const Impact& i = first[0];
    EXPECT_EQ(i.collider, &ground);
    EXPECT_EQ(&i.other->object(), &ball.object());
    const float momentum = d.mass * std::sqrt(2 * 9.81f * d.height);
    EXPECT_NEAR(i.impulse, momentum, 0.2f * momentum);
    EXPECT_NEAR(i.point.y, 0, 0.1f);
    EXPECT_NEAR(i.normal.y, -1, 1e-3f) << "from the ball toward the floor";
    steps(50);
    recorder.heard.clear();
    steps(1);
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_NEAR(recorder.heard[0].impulse, d.mass * 9.81f * kStep, 0.1f * d.mass * 9.81f * kStep);
  }
}

TEST_F(Impacts, EachSideCanListenAndListeningEnds) {
  floor();
  RigidBody& ball = this->ball("ball", {0, 1, 0});
  Collider& c = *ball.object().getComponent<Collider>();
  physics().listenImpacts(c, recorder);
  ASSERT_EQ(untilFirstImpact().size(), 1u);
  EXPECT_EQ(recorder.heard[0].collider, &c);
  EXPECT_EQ(recorder.heard[0].other->object().name(), "floor");
  EXPECT_NEAR(recorder.heard[0].normal.y, 1, 1e-3f) << "from the floor toward the ball";
  physics().stopListening(c);
  recorder.heard.clear();
  steps(5);
  EXPECT_TRUE(recorder.heard.empty());
  // Listening again, then disabled: no contacts; enabled again: heard again.
  physics().listenImpacts(c, recorder);
  c.setEnabled(false);
  steps(5);
  EXPECT_TRUE(recorder.heard.empty());
  c.setEnabled(true);
  steps(60);
  EXPECT_FALSE(recorder.heard.empty());
}

// Two balls land on the floor in the same step; the first impact heard disables the other
// ball, so the impact naming it is never heard, and a destroyed listened collider is forgotten.
TEST_F(Impacts, ColliderLeavingDuringTheCallsIsNotHeardOf) {
  BoxCollider& ground = floor();
  physics().listenImpacts(ground, recorder);
  RigidBody& a = ball("a", {-2, 1, 0});
  RigidBody& b = ball("b", {2, 1, 0});
  recorder.react = [&](const Impact& i) {
    Object& other = &i.other->object() == &a.object() ? b.object() : a.object();
    other.getComponent<Collider>()->setEnabled(false);
  };
  EXPECT_EQ(untilFirstImpact().size(), 1u);
  recorder.react = nullptr;
  world->destroy(ground.object());
  steps(1);  // the floor goes at the end of this frame
  recorder.heard.clear();
  steps(3);
  EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
}  // namespace mc::test

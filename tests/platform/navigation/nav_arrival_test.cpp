/*
 * Checks that agents come to a complete rest although their destination is set again every frame.
 * chase() advances the world and allRest() goes on chasing while it compares, so a test first
 * chases long enough to arrive and then asks for rest. Small leftover motion fails, because
 * velocity and position are compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/navigation/nav_scene.h"

namespace mc::test {
namespace {

float flatDistance(Vector3 a, Vector3 b) {
  return Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

// Agents chasing a point set as their destination every frame, as the police do.
class NavArrival : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.ground({0, 0, 0}, 20, 20);
    scene.surface();
  }
  void chase(const std::vector<NavAgent*>& agents, Vector3 goal, float seconds) {
    // The frame count is cut to a whole number, so a part of a frame at the end is not run.
    for (int i = 0, n = static_cast<int>(seconds / NavScene::kFrame); i < n; ++i) {
      for (NavAgent* a : agents) a->setDestination(goal);
      scene.world.frame(NavScene::kFrame);
    }
  }
  // Frames in which every agent reports zero velocity and keeps its position exactly.
  bool allRest(const std::vector<NavAgent*>& agents, Vector3 goal, int frames) {
    std::vector<Vector3> at;
    at.reserve(agents.size());
    for (NavAgent* a : agents) at.push_back(a->transform().position());
    // The goal keeps being set while the agents rest, since setting it again is what might start
    // them off.
    chase(agents, goal, frames * NavScene::kFrame);
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i]->velocity() != Vector3::zero() || agents[i]->transform().position() != at[i])
        return false;
    return true;
  }
  NavScene scene;
};

// Braking from speed v at acceleration a takes v * v / (2 * a). FastCar needs 144 / 16 = 9 m, more
// than its stopping distance of 6, so it must start to brake about 15 m from the goal. SlowToBrake
// also needs 9 m, with a stopping distance of only 2.
struct BrakeCase {
  const char* name;
  float stopping;
  float speed;
  float acceleration;
};

class NavBraking : public NavArrival, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(NavBraking, ASingleAgentBrakesToRestAtItsStoppingDistance) {
  const BrakeCase& c = GetParam();
  const Vector3 goal(10, 0, 0);
  NavAgent& agent = scene.agent({-15, 0, 0}, c.stopping);
  agent.speed = c.speed;
  agent.acceleration = c.acceleration;
  chase({&agent}, goal, 12);
  const float left = flatDistance(agent.transform().position(), goal);
  EXPECT_GE(left, c.stopping - 0.1f) << "braked in time";
  EXPECT_LE(left, c.stopping + 0.1f);
  EXPECT_TRUE(allRest({&agent}, goal, 60));
}

INSTANTIATE_TEST_SUITE_P(Table, NavBraking,
                         ::testing::Values(BrakeCase{"ToTheGoal", 0, 3.5f, 8},
                                           BrakeCase{"PoliceMan", 2, 3.5f, 8},
                                           BrakeCase{"FastCar", 6, 12, 8},
                                           BrakeCase{"SlowToBrake", 2, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavArrival, AgentsArrivingAtOnePointAllComeToAnExactStop) {
  std::vector<NavAgent*> agents;
  for (float z : {-1.0f, 0.0f, 1.0f}) agents.push_back(&scene.agent({-15, 0, z}, 1.5f));
  const Vector3 goal(8, 0, 0);
  chase(agents, goal, 12);
  EXPECT_TRUE(allRest(agents, goal, 120));
  // Three agents cannot stand on one spot, so the bound leaves room beyond the 1.5 for those held
  // up by the others.
  for (NavAgent* a : agents) EXPECT_LT(flatDistance(a->transform().position(), goal), 4.0f);
}

TEST_F(NavArrival, ARestingAgentSetsOffAgainWhenTheTargetMovesAway) {
  NavAgent& agent = scene.agent({-10, 0, 0}, 2);
  chase({&agent}, {0, 0, 0}, 8);
  ASSERT_TRUE(allRest({&agent}, {0, 0, 0}, 10));
  chase({&agent}, {0.02f, 0, 0}, 1);
  EXPECT_EQ(agent.velocity(), Vector3::zero()) << "a target that barely moves keeps it at rest";
  // It rests about 2 m short of the old target, so it has some 10 m to walk before it is within 2
  // of the new one.
  chase({&agent}, {10, 0, 0}, 8);
  EXPECT_NEAR(flatDistance(agent.transform().position(), {10, 0, 0}), 2, 0.1f);
}

}  // namespace
}  // namespace mc::test

#include "enemies/turret_controller.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/math/math_expect.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

constexpr float kFrame = 1.0f / 16;

// A turret with its 16 spawn points at x = index, firing every 0.25 s (4 frames) while held.
class TurretControllerTest : public WorldTest {
 protected:
  TurretControllerTest() {
    Object& object = world->createObject("turret");
    turret = &object.addComponent<TurretController>();
    turret->rocket.asset = world->templates().get("RigidRocket");
    turret->delay = 0.2f;
    turret->rocketSpeed = 10;
    for (int i = 0; i < TurretController::kSpawnPointCount; ++i) {
      Object& point = world->createObject("spawn " + std::to_string(i), &object.transform());
      point.transform().setPosition({static_cast<float>(i), 2, 0});
      turret->rocketSpawn.push_back(&point);
    }
  }
  std::vector<Object*> rockets() const {
    std::vector<Object*> out;
    for (auto& o : world->objects())
      if (o->name() == "RigidRocket" && !o->destroying()) out.push_back(o.get());
    return out;
  }
  TurretController* turret;
};

TEST_F(TurretControllerTest, FiresFromItsSpawnPointsInTurnAtItsRate) {
  Input::of(*world).setMouseButton(0, true);
  for (int frame = 0; frame < 4 * 18; ++frame) world->frame(kFrame);
  const std::vector<Object*> fired = rockets();
  ASSERT_EQ(fired.size(), 18u) << "one rocket every 4 frames (more than 0.2 s)";
  for (size_t i = 0; i < fired.size(); ++i) {
    SCOPED_TRACE(i);
    // Each rocket was fired from the next point (and drifted a little to the left since); the
    // 17th starts over at the first.
    EXPECT_NEAR(fired[i]->transform().position().x, static_cast<float>(i % 16), 0.1f);
    expectSameRotation(fired[i]->transform().rotation(), Quaternion::euler(0, -90, 0));
  }
  for (int n = 1; n <= 16; ++n) EXPECT_GE(world->log().count(std::to_string(n)), 1) << n;
  EXPECT_EQ(world->log().count("16"), 1);
  EXPECT_EQ(world->log().count("1"), 2) << "after 16 the index starts over";
  EXPECT_EQ(turret->rocketIndex, 2);

  // A force of world left × rocketSpeed × frame time over one 0.02 s step, on a mass of 1.
  world->frame(kFrame);
  expectNear(fired.back()->getComponent<RigidBody>()->velocity(), {-10 * kFrame * 0.02f, 0, 0},
             1e-5f);

  Input::of(*world).setMouseButton(0, false);
  for (int frame = 0; frame < 40; ++frame) world->frame(kFrame);
  EXPECT_EQ(rockets().size(), 18u) << "no rocket while the pointer is up";
}

}  // namespace
}  // namespace mc::test

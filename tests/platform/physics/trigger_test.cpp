/*
 * Checks which enter and exit calls a trigger collider causes, on which objects and in what order.
 * Probe components write their calls to one shared list, which the fixture clears before it builds
 * a zone and a kinematic ball outside it. The cases then move, disable, destroy or relayer one
 * side, run steps and compare the list with the expected sequence, in which the zone's object
 * hears a call before the other one does. The last case also checks ray and overlap queries along
 * a path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {

// Records the trigger calls it receives as "name:enter:other" / "name:exit:other".
class TriggerProbe : public Component {
  MC_COMPONENT(TriggerProbe)
 public:
  // Static, so that calls from different probes end up in one list in the order they were made. It
  // outlives a test and has to be cleared before the next.
  static std::vector<std::string> calls;
  std::function<void(Collider&)> onEnter;  // an extra reaction, run after recording

  void onTriggerEnter(Collider& other) {
    // The call is recorded before onEnter runs, so an exit caused by the reaction comes after its
    // enter in the list.
    calls.push_back(object().name() + ":enter:" + other.object().name());
    if (onEnter) onEnter(other);
  }
  void onTriggerExit(Collider& other) {
    calls.push_back(object().name() + ":exit:" + other.object().name());
  }
};

std::vector<std::string> TriggerProbe::calls;

MC_REFLECT(TriggerProbe) {}

namespace {

using Calls = std::vector<std::string>;

// A trigger zone at the origin and a kinematic ball outside it, both with probes.
class PhysicsTriggers : public PhysicsScene {
 protected:
  PhysicsTriggers() {
    TriggerProbe::calls.clear();
    zone = &box("zone", {0, 0, 0}, {2, 2, 2});
    zone->setIsTrigger(true);
    zone->object().addComponent<TriggerProbe>();
    mover = &object("mover", {5, 0, 0});
    moverCollider = &mover->addComponent<SphereCollider>();
    mover->addComponent<RigidBody>().setIsKinematic(true);
    mover->addComponent<TriggerProbe>();
    steps(2);
  }
  void moveIn() {
    mover->transform().setPosition({0.5f, 0, 0});
    steps(3);
  }
  Calls& calls() { return TriggerProbe::calls; }

  BoxCollider* zone;
  Object* mover;
  SphereCollider* moverCollider;
};

TEST_F(PhysicsTriggers, EnterOnceOnBothObjectsAndExitWhenApart) {
  EXPECT_TRUE(calls().empty());
  moveIn();
  EXPECT_EQ(calls(), (Calls{"zone:enter:mover", "mover:enter:zone"}));
  steps(20);
  EXPECT_EQ(calls().size(), 2u) << "staying inside enters once";
  mover->transform().setPosition({5, 0, 0});
  steps(3);
  EXPECT_EQ(calls(),
            (Calls{"zone:enter:mover", "mover:enter:zone", "zone:exit:mover", "mover:exit:zone"}));
}

TEST_F(PhysicsTriggers, StaticCollidersTouchTriggersToo) {
  BoxCollider& wall = box("wall", {10, 0, 0});
  wall.object().addComponent<TriggerProbe>();
  steps(1);
  // Neither side has a body. The wall is 1 m wide, so at 1.2 it spans 0.7 to 1.7 and overlaps the
  // zone, which ends at 1.
  wall.transform().setPosition({1.2f, 0, 0});
  steps(2);
  EXPECT_EQ(calls(), (Calls{"zone:enter:wall", "wall:enter:zone"}));
}

struct LeaveCase {
  const char* name;
  std::function<void(BoxCollider& zone, Object& mover)> leave;
  int stepsAfter;  // destruction and flag changes take effect in a later frame
};

class PhysicsTriggerLeave : public PhysicsTriggers,
                            public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsTriggerLeave, PairExitsOnBothObjects) {
  moveIn();
  calls().clear();
  GetParam().leave(*zone, *mover);
  steps(GetParam().stepsAfter);
  const Calls exits{"zone:exit:mover", "mover:exit:zone"};
  EXPECT_EQ(calls(), exits);
  steps(5);
  EXPECT_EQ(calls(), exits) << "no enter again while gone";
}

// With 0 steps the exits must have been made by the time the call that switches the collider or
// object off returns. Destroying an object or clearing the flag is given one step.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsTriggerLeave,
    ::testing::Values(
        LeaveCase{"TriggerDisabled", [](BoxCollider& z, Object&) { z.setEnabled(false); }, 0},
        LeaveCase{
            "OtherColliderDisabled",
            [](BoxCollider&, Object& m) { m.getComponent<SphereCollider>()->setEnabled(false); },
            0},
        LeaveCase{"OtherObjectDeactivated", [](BoxCollider&, Object& m) { m.setActive(false); }, 0},
        LeaveCase{"OtherObjectDestroyed", [](BoxCollider&, Object& m) { m.world().destroy(m); }, 1},
        LeaveCase{"TriggerObjectDestroyed",
                  [](BoxCollider& z, Object&) { z.world().destroy(z.object()); }, 1},
        LeaveCase{"TriggerFlagCleared", [](BoxCollider& z, Object&) { z.setIsTrigger(false); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggers, ReenabledColliderEntersAgain) {
  moveIn();
  moverCollider->setEnabled(false);
  // No step runs between the two calls, so the overlap has to end when the collider goes off;
  // otherwise the pair would look unbroken and give no second enter.
  moverCollider->setEnabled(true);
  steps(2);
  EXPECT_EQ(calls(), (Calls{"zone:enter:mover", "mover:enter:zone", "zone:exit:mover",
                            "mover:exit:zone", "zone:enter:mover", "mover:enter:zone"}));
}

TEST_F(PhysicsTriggers, LayersThatIgnoreEachOtherDoNotTouch) {
  mover->setLayer(3);
  physics().ignoreLayerCollision(0, 3);
  EXPECT_TRUE(physics().layersIgnoreEachOther(3, 0));
  moveIn();
  EXPECT_TRUE(calls().empty());
  // The ball is still inside the zone, so lifting the rule must give the enter without any
  // movement.
  physics().ignoreLayerCollision(0, 3, false);
  steps(2);
  EXPECT_EQ(calls(), (Calls{"zone:enter:mover", "mover:enter:zone"}));
}

TEST_F(PhysicsTriggers, ACallbackMayCloseItsOwnTriggerAndDestroyTheOther) {
  auto& probe = *zone->object().getComponent<TriggerProbe>();
  probe.onEnter = [&](Collider& other) {
    zone->setEnabled(false);
    world->destroy(other.object());
  };
  moveIn();
  EXPECT_EQ(calls(), (Calls{"zone:enter:mover", "zone:exit:mover"}))
      << "the exit comes as the trigger closes; the other side, which never heard the enter, "
         "hears neither";
  EXPECT_EQ(world->find("mover"), nullptr);
  zone->setEnabled(true);
  steps(5);
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(PhysicsTriggers, TriggerOnAChildOfABodyMovesWithItAndIgnoresItsOwnBody) {
  Object& carrier = object("carrier", {0, 10, 0});
  carrier.addComponent<BoxCollider>();
  RigidBody& rb = carrier.addComponent<RigidBody>();
  rb.setUseGravity(false);
  Object& hand = object("hand", {0, 10, 2}, &carrier.transform());
  auto& handTrigger = hand.addComponent<SphereCollider>();
  handTrigger.setIsTrigger(true);
  hand.addComponent<TriggerProbe>();
  EXPECT_EQ(handTrigger.attachedRigidbody(), &rb);
  steps(3);
  EXPECT_TRUE(calls().empty()) << "the trigger does not touch its own body";
  // In 50 steps, or 1 s, the hand goes from (0, 10, 2) to the centre of the zone at (0, 0, 0),
  // while the carrier ends at z -2, clear of it.
  rb.setVelocity({0, -10, -2});
  steps(50);
  EXPECT_NE(std::find(calls().begin(), calls().end(), "hand:enter:zone"), calls().end());
}

// The broadphase keeps a moving kinematic body in a box larger than the body and refreshes it
// only when the body leaves it. Walked through the zone and round it in steps much smaller than
// that box, teleported in between, the body touches the zone in exactly the steps it overlaps it,
// and rays and overlap queries find it where it is at every step.
TEST_F(PhysicsTriggers, AKinematicBodyWalkedInSmallStepsTouchesExactlyWhileItOverlaps) {
  std::vector<Vector3> path;
  for (int i = 0; i <= 200; ++i) path.emplace_back(3 - 0.03f * static_cast<float>(i), 0, 0);
  // A full circle of radius 1.7, starting at x -1.7 after the line ended at x -3, which is the
  // jump. Beside a face the gap is 1.7 - 1 - 0.5 = 0.2; at a corner, 1.41 from the centre, the
  // ball reaches about 0.21 into the zone.
  for (int i = 0; i <= 400; ++i) {
    const float a = kPi * (1 + static_cast<float>(i) / 200);
    path.emplace_back(1.7f * std::cos(a), 0, 1.7f * std::sin(a));
  }
  int inside = 0, enters = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vector3 p = path[i];
    mover->transform().setPosition(p);
    calls().clear();
    steps(1);
    for (const std::string& c : calls()) {
      if (c == "zone:enter:mover") ++inside, ++enters;
      if (c == "zone:exit:mover") --inside;
    }
    // The zone is the box of half size 1 at the origin, the mover a ball of radius 0.5.
    const Vector3 out(std::max(std::fabs(p.x) - 1, 0.0f), 0, std::max(std::fabs(p.z) - 1, 0.0f));
    // out leads from the nearest point of the zone to the ball's centre. At (1.2, 0, 1.2) it is
    // 0.28 long, so the gap is about -0.22 and the two overlap. Gaps within 0.02 are not judged,
    // since rounding could tip them either way.
    const float gap = out.magnitude() - 0.5f;
    if (std::fabs(gap) > 0.02f) {
      EXPECT_EQ(inside, gap < 0 ? 1 : 0) << "step " << i;
    }
    // The zone's top face at y 1 is above the ball's top at 0.5, yet the ball must be the hit:
    // without a TriggerMode argument the ray skips triggers.
    const auto hit = physics().raycast(p + Vector3(0, 3, 0), Vector3::down(), 5);
    ASSERT_TRUE(hit) << "step " << i;
    EXPECT_EQ(hit->collider, moverCollider) << "step " << i;
    const auto near = physics().overlapSphere(p, 0.1f);
    EXPECT_EQ(std::count(near.begin(), near.end(), moverCollider), 1) << "step " << i;
  }
  EXPECT_EQ(enters, 5) << "once straight through, then at each of the four corners";
}

}  // namespace
}  // namespace mc::test

/*
 * Checks the robot's movement, jumping, crouching, combat, aiming, car handling, death and load
 * errors in a small scene. The RobotLocomotion tests work through buttons and the stick, which the
 * input component turns into Move calls in the physics steps. The RobotMove tests switch that
 * component off and call Move themselves before a frame, so they control each argument. A press is
 * read in one frame and taken by the next step, so an effect is looked for from the second frame
 * on.
 */
#include "player/my_third_person_character.h"

#include <gtest/gtest.h>

#include <cmath>

#include <gmock/gmock.h>
#include "platform/core/object_reader.h"
#include "platform/physics/physics_world.h"
#include "player/destroy_after.h"
#include "player/robot_scene.h"
#include "player/ui_controls_handler.h"

namespace mc::test {
namespace {

using RobotLocomotion = PlayerScene;

float verticalSpeed(const MyThirdPersonCharacter& r) {
  return r.getComponent<RigidBody>()->velocity().y;
}

TEST_F(RobotLocomotion, WalksForwardOnRootMotionAndStaysGrounded) {
  camera({0, 10, -20}, {0, 0, 0});
  MyThirdPersonCharacter& r = robot();
  settle();
  stick(0, 1);
  // Ungrounded frames are counted during the walk, since a brief loss of contact would not show in
  // the state at the end.
  int airborne = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    if (!r.m_IsGrounded) ++airborne;
  }
  const Vector3 p = r.transform().position();
  EXPECT_EQ(airborne, 0);
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_NEAR(p.y, 0, 0.05f);
  // The walk at 0.75 of full stick is 7 m/s, after the 0.1 s damping of "Forward".
  EXPECT_GT(p.z, 11.3f);
  // Ninety frames of 0.02 s at 7 m/s make 12.6 m, the distance without damping; the lower bound
  // leaves 1.3 m for the start-up.
  EXPECT_LT(p.z, 12.6f);
  EXPECT_EQ(state(r.object()), "Grounded");
}

TEST_F(RobotLocomotion, TurnsTowardTheStickWithoutACamera) {
  MyThirdPersonCharacter& r = robot();
  settle();
  stick(1, 0);  // world +x
  runFor(1.5f);
  EXPECT_NEAR(r.transform().eulerAngles().y, 90, 3);
  EXPECT_GT(r.transform().position().x, 2);
}

TEST_F(RobotLocomotion, AJumpMakesTheHighJumpEffectAndALandingEffectAfterIt) {
  MyThirdPersonCharacter& r = robot();
  settle();
  tap("Jump");
  frames(1);  // latched in update, consumed by the next step
  EXPECT_LT(verticalSpeed(r), 1);
  frames(1);
  EXPECT_NEAR(verticalSpeed(r), 12 - 9.81f * 0.02f, 0.01f) << "take-off at m_JumpPower";
  EXPECT_TRUE(r.FObj) << "the effect is made in the take-off step";
  EXPECT_TRUE(r.jumped);
  float highest = 0;
  // At 12 m/s against 19.62 m/s² the flight lasts about 1.22 s, or 61 frames, so 120 is a cap for
  // a robot that does not land. The i > 10 condition keeps a grounded reading around the take-off
  // from ending the loop early.
  for (int i = 0; i < 120 && !(r.m_IsGrounded && i > 10); ++i) {
    frames(1);
    highest = std::max(highest, r.transform().position().y);
    if (i == 10) {
      ASSERT_TRUE(r.FObj);
      EXPECT_LT(
          distance(r.FObj->transform().position(), r.transform().position() + Vector3::up() * 2),
          0.5f)
          << "the effect shows on the robot";
    }
  }
  // 12 m/s against twice the gravity.
  EXPECT_NEAR(highest, 144 / (4 * 9.81f), 0.4f);
  // The landing needs a moment to swap the effects: the high-jump effect goes, jumped is cleared
  // and an object with DestroyAfter appears.
  frames(2);
  EXPECT_FALSE(r.jumped);
  EXPECT_FALSE(r.FObj);
  EXPECT_NE(world->findObjectOfType<DestroyAfter>(), nullptr) << "landing effect";
}

TEST_F(RobotLocomotion, NoJumpWhileCrouchingOrOutsideTheGroundedStates) {
  MyThirdPersonCharacter& r = robot();
  settle();
  // Crouch and jump in the same step: the capsule halves, no take-off.
  tap("Jump");
  tap("Crouch");
  frames(2);  // the presses are read in the first frame and taken by the next step
  EXPECT_TRUE(r.crouching());
  EXPECT_FLOAT_EQ(r.getComponent<CapsuleCollider>()->height(), 4.5f);
  EXPECT_LT(verticalSpeed(r), 1);
  frames(1);
  // Crouch is a toggle, so the second tap stands the robot up again, and 20 frames let it do so
  // before the kick.
  tap("Crouch");
  frames(20);
  EXPECT_FALSE(r.crouching());
  // During the kick the layer-0 state is neither "Grounded" nor "Movement".
  tap("kick");
  frames(3);
  // Fatal on purpose: outside the kick state the jump below would be allowed and its check would
  // mean nothing.
  ASSERT_EQ(state(r.object()), "KB_p_MidKickFront_R");
  tap("Jump");
  frames(2);
  EXPECT_LT(verticalSpeed(r), 1);
  EXPECT_TRUE(r.m_IsGrounded);
}

TEST_F(RobotLocomotion, CrouchingHalvesTheCapsuleWithoutADropOrAPop) {
  MyThirdPersonCharacter& r = robot();
  frames(10);
  tap("Crouch");
  // The start values lie on the wrong side of the expected range, so the first sample replaces
  // both. They are carried through crouching and standing up, and the bounds at the end cover both
  // changes.
  float lowest = 1, highest = -1;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    lowest = std::min(lowest, r.transform().position().y);
    highest = std::max(highest, r.transform().position().y);
  }
  // The centre sits at half of the 4.5 m height, which keeps the foot of the capsule at 0; a
  // centre left at the standing height would make the body drop.
  EXPECT_FLOAT_EQ(r.getComponent<CapsuleCollider>()->center().y, 2.25f);
  // The crouched body is 4.5 m tall in the physics world: a ray at 6 m passes over it.
  auto& physics = world->system<PhysicsWorld>();
  EXPECT_FALSE(physics.raycast({-5, 6, 0}, Vector3::right(), 10));
  EXPECT_TRUE(physics.raycast({-5, 4, 0}, Vector3::right(), 10));
  tap("Crouch");
  for (int i = 0; i < 30; ++i) {
    frames(1);
    lowest = std::min(lowest, r.transform().position().y);
    highest = std::max(highest, r.transform().position().y);
  }
  EXPECT_FALSE(r.crouching());
  // The same ray at 6 m that passed over the crouched body hits again, because the standing
  // capsule is 9 m tall.
  EXPECT_TRUE(physics.raycast({-5, 6, 0}, Vector3::right(), 10));
  EXPECT_GT(lowest, -0.02f);
  EXPECT_LT(highest, 0.02f);
}

TEST_F(RobotLocomotion, UnderAHeadLayerOverhangAStandingRobotReportsCrouchAtFullHeight) {
  // The box is 1 m thick around y = 7.5, so its underside is at 7 m: below the standing robot's 9
  // m and above the crouched 4.5 m. It spans z from 8 to 12, and the robot is placed under it at z
  // = 10.
  box("Overhang", {0, 7.5f, 10}, {10, 1, 4}, kHeadLayer);
  MyThirdPersonCharacter& r = robot();
  Animator& anim = *r.getComponent<Animator>();
  settle();
  EXPECT_FALSE(anim.getBool("Crouch"));
  r.transform().setPosition({0, 0, 10});
  frames(3);
  EXPECT_TRUE(r.crouching());
  EXPECT_TRUE(anim.getBool("Crouch"));
  EXPECT_FLOAT_EQ(r.getComponent<CapsuleCollider>()->height(), 9);
  r.transform().setPosition({0, 0, 20});
  frames(3);
  EXPECT_FALSE(anim.getBool("Crouch"));
}

TEST_F(RobotLocomotion, AGroundPunchMakesOneImpactPerTwoSeconds) {
  MyThirdPersonCharacter& r = robot();
  settle();
  press("GroundPunch");
  // No second impact is made while the first copy lives, from about 0.31 s to 2.31 s. The checks
  // at 2.0 s and 2.6 s fall on either side of its end.
  runFor(2.0f);
  EXPECT_EQ(state(r.object()), "KB_GroundAttack");
  EXPECT_EQ(world->log().count("punched"), 1);
  runFor(0.6f);  // the first copy lived 2 s from 0.31 of the 1 s clip
  EXPECT_EQ(world->log().count("punched"), 2);
  release("GroundPunch");
  runFor(0.5f);
  EXPECT_EQ(world->log().count("punched"), 2);
}

TEST_F(RobotLocomotion, AOneFrameKickReachesTheAnimatorOnlyThroughAPhysicsStep) {
  MyThirdPersonCharacter& r = robot();
  settle();
  // At 100 fps every second frame has no physics step. The kick sampled in one frame is
  // written to the animator by the steps of the next one, if it has any.
  const float dt = 0.01f;
  int kicks = 0;
  // The first pass takes 1 + 1 + 160 frames, an even number, so the one-frame shift moves the
  // second tap onto the other kind of frame.
  for (int shift : {0, 1}) {
    frames(shift, dt);
    tap("kick");
    frames(1, dt);
    // Whether the second frame ran a physics step is read from fixedTime, which advances with the
    // steps.
    const double before = world->time().fixedTime;
    frames(1, dt);
    const bool stepped = world->time().fixedTime > before;
    const bool kicked = state(r.object()) == "KB_p_MidKickFront_R";
    EXPECT_EQ(kicked, stepped) << "shift " << shift;
    kicks += kicked;
    runFor(1.6f, dt);
  }
  EXPECT_EQ(kicks, 1) << "only one of the two phases has the step";
}

TEST_F(RobotLocomotion, CombatWithoutCameraKeepsTheHeadingAndWithItFollowsTheCamera) {
  MyThirdPersonCharacter& r = robot();
  settle();
  r.getComponent<MyThirdPersonUserControl>()->Arm(1);
  // Arm takes effect in the next frame, so the stick is pushed after the robot is in combat mode.
  frames(1);
  stick(1, 0);
  runFor(1);
  EXPECT_EQ(r.CharacterMode, CharaterModes::Combat);
  EXPECT_NEAR(r.transform().eulerAngles().y, 0, 0.01f) << "the sideways stick only strafes";
  // A plain object with a rotation is enough here; the robot takes its heading from the transform
  // behind Camera_.
  Object& cam = world->createObject("Rig");
  cam.transform().setEulerAngles({0, 90, 0});
  r.Camera_ = &cam;
  runFor(1);
  EXPECT_NEAR(r.transform().eulerAngles().y, 90, 1);
  EXPECT_NEAR(r.getComponent<Animator>()->getFloat("Yaw"), 0, 0.5f);
}

TEST_F(RobotLocomotion, DieStopsInputAndLocomotionAndDisablesTheControls) {
  MyThirdPersonCharacter& r = robot();
  // Keep the object, not the character: the component is removed within a frame of die, while the
  // object lives on to play its death state.
  Object& o = r.object();
  frames(3);
  r.die();
  EXPECT_TRUE(r.dead);
  frames(1);
  EXPECT_EQ(o.getComponent<MyThirdPersonCharacter>(), nullptr);
  EXPECT_EQ(o.getComponent<MyThirdPersonUserControl>(), nullptr);
  EXPECT_FALSE(o.getComponent<UIControlsHandler>()->enabled());
  runFor(3);
  EXPECT_EQ(state(o), "Dead");
}

TEST_F(RobotLocomotion, ARobotWithoutItsRequiredPartsIsRejectedAtLoad) {
  const nlohmann::json robot = {{"id", "r"},
                                {"components",
                                 {{{"type", "RigidBody"}},
                                  {{"type", "MyThirdPersonCharacter"}},
                                  {{"type", "MyThirdPersonUserControl"}}}}};
  ObjectReader reader(*world, "Scene.json");
  reader.readObject(robot, "objects[0]");
  // References are resolved after the object has been read, and the errors are collected from both
  // passes.
  reader.resolveFields();
  const std::string at = "Scene.json: objects[0].components[1].fields";
  // A missing component is reported at the fields as a whole, a missing reference at its own
  // field. Other errors may appear as well, and the order does not matter.
  EXPECT_THAT(reader.errors(),
              ::testing::IsSupersetOf(
                  {at + ": expected an Animator on the same object",
                   at + ": expected a CapsuleCollider on the same object",
                   at + ".kickCollider: expected the kick trigger (a BoxCollider)",
                   at + ".PunchImpactPosition: expected the ground-punch impact position object"}));
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

// Move driven directly, as the input component does once per physics step.
class RobotMove : public PlayerScene {
 protected:
  // Places a robot whose input component is off, so the test has to supply the Move for each step
  // it wants driven.
  MyThirdPersonCharacter& still(Vector3 at) {
    MyThirdPersonCharacter& r = robot(at);
    r.getComponent<MyThirdPersonUserControl>()->setEnabled(false);
    return r;
  }
  // One Move and one frame (one physics step), `n` times.
  void step(MyThirdPersonCharacter& r, Vector3 move, bool jump = false, int n = 1) {
    for (int i = 0; i < n; ++i) {
      r.Move(move, false, jump);
      frames(1);
    }
  }
};

TEST_F(RobotMove, AMoveOfLengthTwoActsAsLengthOne) {
  MyThirdPersonCharacter& a = still({-20, 0, 0});
  MyThirdPersonCharacter& b = still({20, 0, 0});
  frames(1);
  // A diagonal direction gives both a forward and a turn amount to compare. The robots stand 40 m
  // apart so that they cannot touch, which is also why x is left out of the comparison.
  const Vector3 dir = Vector3(1, 0, 1).normalized();
  for (int i = 0; i < 30; ++i) {
    a.Move(dir * 2, false, false);
    b.Move(dir, false, false);
    frames(1);
  }
  EXPECT_NEAR(a.forwardAmount(), b.forwardAmount(), 1e-5f);
  EXPECT_NEAR(a.turnAmount(), b.turnAmount(), 1e-5f);
  EXPECT_NEAR(a.transform().eulerAngles().y, b.transform().eulerAngles().y, 1e-3f);
  EXPECT_NEAR(a.transform().position().z, b.transform().position().z, 1e-3f);
}

TEST_F(RobotMove, RootMotionDrivesOnlyAGroundedBodyAndKeepsItsVerticalSpeed) {
  MyThirdPersonCharacter& r = still({});
  frames(1);
  step(r, {0, 0, 1}, false, 30);
  RigidBody& body = *r.getComponent<RigidBody>();
  EXPECT_GT(body.velocity().z, 8) << "walking on root motion";
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);
  // Airborne the root-motion pass leaves the body alone: a push sideways stays.
  step(r, {0, 0, 1}, true);
  // The push goes along x while Move asks for z. If root motion still drove the body, x would fall
  // from 3 and z would rise from 0.
  body.setVelocity({3, body.velocity().y, 0});
  step(r, {0, 0, 1}, false, 3);
  EXPECT_FALSE(r.m_IsGrounded);
  EXPECT_NEAR(body.velocity().x, 3, 0.05f);
  EXPECT_NEAR(body.velocity().z, 0, 0.05f);
  // At time scale 0 the frame time is 0: no pass divides by it.
  step(r, {0, 0, 1}, false, 100);
  ASSERT_TRUE(r.m_IsGrounded);
  world->setTimeScale(0);
  step(r, {0, 0, 1}, false, 2);
  EXPECT_TRUE(std::isfinite(body.velocity().z));
}

TEST_F(RobotMove, ThePlaybackSpeedIsOneWhileTheHighJumpEffectFlies) {
  MyThirdPersonCharacter& r = still({});
  r.m_AnimSpeedMultiplier = 1.5f;
  Animator& anim = *r.getComponent<Animator>();
  frames(1);
  step(r, {}, false, 10);
  r.Move({0, 0, 1}, false, false);
  EXPECT_FLOAT_EQ(anim.speed, 1.5f);
  // The playback speed is checked right after this Move, with no frame between, so the effect has
  // to be made before the speed is chosen.
  r.Move({0, 0, 1}, false, true);  // take-off: the effect is made in this step
  EXPECT_TRUE(r.FObj);
  EXPECT_FLOAT_EQ(anim.speed, 1);
  frames(1);
  r.Move({0, 0, 1}, false, false);
  EXPECT_FLOAT_EQ(anim.speed, 1);
}

TEST_F(RobotMove, FallingFasterThanNineRemovesTheEffectAndTheLandingStillFollows) {
  // The roof is at y = 20 and its edge at z = 5, so the robot moved to z = 8 below has nothing
  // under it until the street.
  box("Tower", {0, 10, 0}, {10, 20, 10}, kBuildingLayer);
  MyThirdPersonCharacter& r = still({0, 20, 0});
  frames(1);
  step(r, {}, false, 10);
  ASSERT_TRUE(r.m_IsGrounded);
  r.Move({0, 0, 0}, false, true);
  ASSERT_TRUE(r.FObj);
  // Off the roof: the robot is carried out over the edge and falls 20 m.
  r.transform().setPosition({0, 20.5f, 8});
  bool removedInTheAir = false;
  // Ends when the effect disappears in the air. The long drop leaves many frames between passing 9
  // m/s downwards and the landing, so the two events can be told apart.
  for (int i = 0; i < 200 && !(r.m_IsGrounded && i > 5); ++i) {
    frames(1);
    r.Move({0, 0, 0}, false, false);
    if (!r.FObj && !r.m_IsGrounded) {
      removedInTheAir = true;
      EXPECT_LT(r.getComponent<RigidBody>()->velocity().y, -9);
      break;
    }
  }
  EXPECT_TRUE(removedInTheAir);
  // The landing effect depends on jumped and not on FObj, so the flag has to outlive the effect
  // that was removed.
  EXPECT_TRUE(r.jumped);
  for (int i = 0; i < 200 && !r.m_IsGrounded; ++i) {
    frames(1);
    r.Move({0, 0, 0}, false, false);
  }
  // The loop stops as soon as the robot is grounded; one more Move follows before the landing is
  // checked.
  r.Move({0, 0, 0}, false, false);
  EXPECT_FALSE(r.jumped) << "the landing effect was made";
  EXPECT_NE(world->findObjectOfType<DestroyAfter>(), nullptr);
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

TEST_F(RobotLocomotion, TheIkPassAimsHeadHandAndGunAlongTheCamera) {
  camera({0, 12, -20}, {0, 0, 0});
  box("Wall", {0, 12, 40}, {40, 40, 1}, kBuildingLayer);
  MyThirdPersonCharacter& r = robot();
  r.getComponent<MyThirdPersonUserControl>()->Arm(1);
  settle();
  const IkGoals& ik = r.getComponent<Animator>()->ikGoals(0);
  EXPECT_FLOAT_EQ(ik.lookAtWeight, 1);
  // The head's target is a point 100 m ahead of the robot itself, beyond the wall, while the gun
  // aims at the wall.
  EXPECT_LT(distance(ik.lookAtPosition, r.transform().position() + Vector3(0, 0, 100)), 1e-3f);
  EXPECT_FLOAT_EQ(ik[IkGoal::RightHand].positionWeight, 1);
  EXPECT_EQ(ik[IkGoal::RightHand].position, r.RightHandIK->transform().position());
  // The gun looks at the camera ray's hit on the wall in front (12 m up, 39.5 m ahead).
  const Transform& gun = r.Gun->transform();
  // The direction starts at the gun, which is off the camera's axis. A dot product above 0.9999
  // allows an error of about 0.8 degrees.
  const Vector3 toHit = (Vector3(0, 12, 39.5f) - gun.position()).normalized();
  EXPECT_GT(dot(gun.forward(), toHit), 0.9999f);
}

TEST_F(RobotLocomotion, GoingInactiveRemovesTheHighJumpEffect) {
  MyThirdPersonCharacter& r = robot();
  settle();
  tap("Jump");
  frames(2);
  ASSERT_TRUE(r.FObj);
  r.object().setActive(false);
  frames(1);
  // Both are checked, since clearing the reference alone would leave the effect standing in the
  // world.
  EXPECT_FALSE(r.FObj);
  EXPECT_EQ(world->find("HighJumpEffect"), nullptr);
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

// The car commands fire their triggers in the next step; one trigger drives layers 0 and 2.
TEST_F(RobotLocomotion, CarPickAndThrowPlayOnTheBaseAndTheCarLayer) {
  MyThirdPersonCharacter& r = robot();
  settle();
  r.PickTheCar();
  // The hand trigger is on as soon as the call returns, while the animation waits for the step
  // that uses up carPick.
  EXPECT_TRUE(r.HandCollider->enabled());
  frames(2);
  EXPECT_FALSE(r.carPick) << "used up by the step";
  EXPECT_EQ(state(r.object(), 0), "CarPickUp");
  EXPECT_EQ(state(r.object(), 2), "car pick");
  runFor(2);
  EXPECT_EQ(state(r.object(), 0), "Grounded");
  EXPECT_EQ(state(r.object(), 2), "car pick") << "the car stays in the hand";
  r.ThrowTheCar();
  frames(2);
  EXPECT_EQ(state(r.object(), 0), "CarThrow");
  EXPECT_EQ(state(r.object(), 2), "car throw");
  // After the throw the car layer empties by itself, unlike after the pick-up, where it holds its
  // state until ThrowTheCar.
  runFor(1.5f);
  EXPECT_EQ(state(r.object(), 2), "Empty");
}

}  // namespace
}  // namespace mc::test

namespace mc::test {
namespace {

// Without the optional references the rest still runs: no IK hand or gun aim, no jump effects,
// no hand trigger.
TEST_F(RobotLocomotion, WithoutItsOptionalReferencesTheRobotStillPlays) {
  camera({0, 10, -20}, {0, 0, 0});
  MyThirdPersonCharacter& r = robot();
  // This clears the robot's own reference; the main camera placed above stays in the world.
  r.Camera_.reset();
  r.RightHandIK.reset();
  r.Gun.reset();
  r.flyingeffect = TemplateRef{};
  r.HandCollider.reset();
  r.getComponent<MyThirdPersonUserControl>()->Arm(1);
  settle();
  tap("Jump");
  frames(2);
  EXPECT_FALSE(r.FObj);
  // If jumped were set without an effect, touching down would still trigger the landing part.
  EXPECT_FALSE(r.jumped) << "no landing effect will follow";
  r.PickTheCar();
  stick(0.5f, 1);
  runFor(2);
  EXPECT_TRUE(r.m_IsGrounded);
  const IkGoals& ik = r.getComponent<Animator>()->ikGoals(0);
  EXPECT_FLOAT_EQ(ik[IkGoal::RightHand].positionWeight, 0);
  // The look-at keeps its full weight even with Camera_ unset, while the hand, having no target,
  // gets weight 0.
  EXPECT_FLOAT_EQ(ik.lookAtWeight, 1);
}

}  // namespace
}  // namespace mc::test

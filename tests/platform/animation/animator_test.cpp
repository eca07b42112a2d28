/*
 * Steps the animator controller "machine" through frames of 1/64 s and checks which state each
 * layer is in, how far it has played and what its parameters hold. A test typically sets
 * parameters or calls play, runs some frames and reads the animator back. Parameters set between
 * frames act on the transitions of the next frame. A state entered by a transition starts at time
 * 0, so the entering frame adds no play time and n frames show n - 1 frames of progress. One test
 * also reaches controllers through the field of a scene's component.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/core/object_reader.h"

namespace mc::test {
namespace {

class AnimatorStates : public AnimationTest {};

TEST_F(AnimatorStates, NormalizedTimeFollowsClipLengthAndSpeeds) {
  Animator& a = animated("machine");
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");  // default state before the first frame
  frames(64);                                   // 1 s of a 2 s clip
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 0.5f);
  frames(128);  // looping: keeps growing past one play
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 1.5f);

  a.play("Run");
  // Speed must be up, or Run would fade to Idle and the time read below would be Idle's.
  a.setFloat("Speed", 1);
  a.setFloat("Rate", 2);  // state speed 1 x parameter 2 x animator speed 0.5
  a.speed = 0.5f;
  frames(32);
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 0.5f);
  // The state info reports state speed x parameter, 1 x 2, and leaves out the animator's own 0.5.
  // The clock uses all three: 32 frames at rate 1 are 0.5 s, half of Run's clip.
  EXPECT_FLOAT_EQ(a.getCurrentStateInfo(0).speed, 2.0f);
}

TEST_F(AnimatorStates, TransitionsFollowConditionsPerLayer) {
  Animator& a = animated("machine");
  a.setFloat("Speed", 1);
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Run");
  // Idle -> Run has no crossfade, so one frame both starts and finishes it.
  EXPECT_FALSE(a.isInTransition(0));

  a.setFloat("Speed", 0);  // Run -> Idle crossfades over 0.25 s
  frames(1);
  EXPECT_TRUE(a.isInTransition(0));
  // During a fade the source state still counts as current; the target shows only as the next
  // state.
  EXPECT_EQ(a.getCurrentStateName(0), "Run");
  EXPECT_TRUE(a.getNextStateInfo(0).isName("Idle"));
  // A 0.25 s fade is 16 frames. The frame above only started it, so 15 more leave it one short of
  // its end.
  frames(15);
  EXPECT_TRUE(a.isInTransition(0));
  frames(1);
  EXPECT_FALSE(a.isInTransition(0));
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 16.0f / 128);  // it played during the fade

  a.setBool("Grounded", false);  // both conditions of Idle -> Crouch are needed
  a.setInteger("Mode", 2);
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  a.setBool("Grounded", true);
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Crouch");
  a.setInteger("Mode", 1);  // notEquals 2 on the base layer, equals 1 on the upper one
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  EXPECT_EQ(a.getCurrentStateName(1), "Aim");
}

TEST_F(AnimatorStates, ExitTimeEndsAOneShotState) {
  Animator& a = animated("machine");
  a.setTrigger("Jump");
  frames(1);  // Idle -> Jump, 0.1 s crossfade
  EXPECT_TRUE(a.getNextStateInfo(0).isName("Jump"));
  EXPECT_FALSE(a.getBool("Jump"));  // consumed by the transition
  // The 0.1 s fade is 6.4 frames long and so ends in the seventh; by now Jump is the current
  // state, at 31/32 of its clip.
  frames(31);                       // Jump (0.5 s) reaches normalized time 1 on the 32nd frame
  EXPECT_EQ(a.getCurrentStateName(0), "Jump");
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  frames(40);  // the trigger was used once
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
}

TEST_F(AnimatorStates, LoopingExitTimeComesRoundOncePerLoop) {
  Animator& a = animated("machine");
  a.play("Spin");  // 1/32 per frame
  frames(20);      // 0.625: past the 0.5 exit time while the condition is false
  // The first loop's exit time went by unused, and a true condition does not make up for it later
  // in that loop: 47 frames give 47/32, still short of 1.5.
  a.setBool("Grounded", false);
  frames(27);  // 1.46875
  EXPECT_EQ(a.getCurrentStateName(0), "Spin");
  frames(1);  // 1.5: the exit time of the second loop
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
}

TEST_F(AnimatorStates, TriggerWaitsForATransitionThatTestsIt) {
  Animator& a = animated("machine");
  a.play("Run");
  a.setFloat("Speed", 1);
  a.setTrigger("Jump");
  frames(10);
  EXPECT_TRUE(a.getBool("Jump"));  // Run does not test it
  // The fade to Idle is over after 17 of the 40 frames below. A trigger still set would then start
  // Jump, which lasts 32 frames, and the check for Idle would fail.
  a.resetTrigger("Jump");
  a.setFloat("Speed", 0);
  frames(40);
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  a.setTrigger("Jump");
  frames(1);
  EXPECT_TRUE(a.isInTransition(0));
}

TEST_F(AnimatorStates, AnyStateTransitionsAndSelfTransitions) {
  Animator& a = animated("machine");
  a.play("Crouch");
  a.setBool("Stun", true);
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Stunned");
  frames(10);  // not allowed to restart itself: time keeps running
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 10.0f / 64);

  // Stun has to be off first, since its transition applies from any state and could take the
  // animator out of Flinch again.
  a.setBool("Stun", false);
  a.setTrigger("Hit");
  // One frame to enter Flinch at time 0 and ten to play it.
  frames(11);
  EXPECT_EQ(a.getCurrentStateName(0), "Flinch");
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 10.0f / 64);
  a.setTrigger("Hit");  // may restart itself
  frames(1);
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 0.0f);
  EXPECT_FALSE(a.getBool("Hit"));

  a.setTrigger("Dead");
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Dead");
}

TEST_F(AnimatorStates, DampedFloatApproachesItsTargetLikeACriticalSpring) {
  Animator& a = animated("machine");
  const float dt = 0.02f;
  // Each damped call moves the value on by the dt it is given, so this test runs no frames.
  a.setFloat("Speed", 1, 0.1f, dt);
  const float first = a.getFloat("Speed");
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.2f);
  // Counts from 1 because the call above was the first of five: 5 x 0.02 s is the damp time of 0.1
  // s.
  for (int i = 1; i < 5; ++i) a.setFloat("Speed", 1, 0.1f, dt);
  // A critically damped spring of rate 2 / damp time has covered 1 - (1 + 2)e^-2, about 0.594, of
  // its way after one damp time. The tolerance allows for the finite steps.
  EXPECT_NEAR(a.getFloat("Speed"), 1 - 3 * std::exp(-2.0f), 0.03f);  // after one damp time
  float previous = a.getFloat("Speed");
  // Another 1.2 s, twelve damp times: the value must neither fall back nor overshoot on its way to
  // 1.
  for (int i = 0; i < 60; ++i) {
    a.setFloat("Speed", 1, 0.1f, dt);
    EXPECT_GE(a.getFloat("Speed"), previous);
    EXPECT_LE(a.getFloat("Speed"), 1.0f);
    previous = a.getFloat("Speed");
  }
  EXPECT_GT(previous, 0.999f);
  a.setFloat("Speed", 0, 0.1f, 0);  // no time passed: no change
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), previous);
}

TEST_F(AnimatorStates, PlaySwitchesStraightToANamedState) {
  Animator& a = animated("machine");
  a.setFloat("Speed", 1);
  frames(1);
  a.setFloat("Speed", 0);
  frames(2);
  // The fade must really be running here, or the check after play would prove nothing.
  ASSERT_TRUE(a.isInTransition(0));
  // Takes effect at once, with no frame in between; the last argument is the normalized time to
  // start from.
  a.play("Crouch", 0, 0.25f);  // cuts the crossfade
  EXPECT_FALSE(a.isInTransition(0));
  EXPECT_EQ(a.getCurrentStateName(0), "Crouch");
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 0.25f);
  a.play("Rest", 0);  // another layer's state: refused
  EXPECT_EQ(a.getCurrentStateName(0), "Crouch");
}

TEST_F(AnimatorStates, UnknownNamesAndLayersWarnOnceAndReadEmpty) {
  Animator& a = animated("machine");
  // The read here and the write below name the same missing parameter and together log one
  // warning.
  EXPECT_FLOAT_EQ(a.getFloat("Nope"), 0.0f);
  a.setFloat("Nope", 3);
  a.setFloat("Grounded", 3);  // wrong kind: left alone
  EXPECT_TRUE(a.getBool("Grounded"));
  // Layer numbers past either end of the range read as an empty name or false.
  EXPECT_EQ(a.getCurrentStateName(7), "");
  EXPECT_FALSE(a.isInTransition(-1));
  EXPECT_FLOAT_EQ(a.getLayerWeight(1), 0.5f);
  a.play("Nowhere");
  frames(2);
  EXPECT_EQ(logged("no parameter \"Nope\""), 1);
  EXPECT_EQ(logged("\"Grounded\" does not fit setFloat"), 1);
  EXPECT_TRUE(logged("no layer 7"));
  EXPECT_TRUE(logged("no state \"Nowhere\""));
}

TEST_F(AnimatorStates, ParameterIdsReachTheNamedParameterInEveryController) {
  const AnimatorParameterId speed = AnimatorParameterId::of("Speed");
  const AnimatorParameterId mode = AnimatorParameterId::of("Mode");
  const AnimatorParameterId grounded = AnimatorParameterId::of("Grounded");
  const AnimatorParameterId jump = AnimatorParameterId::of("Jump");
  // The id exists before the controller is loaded, yet "machine" has no such parameter: having an
  // id does not mean a controller has the parameter.
  const AnimatorParameterId turn = AnimatorParameterId::of("Turn");
  EXPECT_EQ(AnimatorParameterId::of("Speed").value, speed.value);
  EXPECT_EQ(speed.name(), "Speed");

  Animator& a = animated("machine");
  a.setFloat(speed, 1);
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "Run");  // drives transitions as a name does
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 1.0f);
  a.setFloat(speed, 0, 0.5f, kDt);  // damped toward 0
  EXPECT_GT(a.getFloat(speed), 0.0f);
  EXPECT_LT(a.getFloat(speed), 1.0f);
  a.setInteger(mode, 2);
  a.setBool(grounded, false);
  a.setTrigger(jump);
  EXPECT_EQ(a.getInteger("Mode"), 2);
  EXPECT_FALSE(a.getBool("Grounded"));
  EXPECT_TRUE(a.getBool(jump));
  a.resetTrigger(jump);
  EXPECT_FALSE(a.getBool("Jump"));

  // Not in this controller, made later than it, never made, or of the wrong kind.
  EXPECT_FALSE(a.hasParameter(turn));
  EXPECT_FALSE(a.hasParameter(AnimatorParameterId::of("MadeAfterTheController")));
  EXPECT_FALSE(a.hasParameter(AnimatorParameterId{}));
  // Written twice to show that the warning comes once per name, for ids as for strings.
  a.setFloat(turn, 2);
  a.setFloat(turn, 2);
  EXPECT_FLOAT_EQ(a.getFloat(turn), 0.0f);
  EXPECT_FLOAT_EQ(a.getFloat(AnimatorParameterId{}), 0.0f);
  // Grounded was set to false above, so a 3 taken as true would show in the next check.
  a.setFloat(grounded, 3);
  EXPECT_FALSE(a.getBool(grounded));
  EXPECT_EQ(logged("no parameter \"Turn\""), 1);
  EXPECT_EQ(logged("\"Grounded\" does not fit setFloat"), 1);

  // Another controller puts its parameters elsewhere; the ids follow.
  a.setController("walker");
  a.setFloat(turn, 0.5f);
  EXPECT_FLOAT_EQ(a.getFloat("Turn"), 0.5f);
  EXPECT_FALSE(a.hasParameter(speed));
}

TEST_F(AnimatorStates, ReEnablingStartsAfreshUnlessStateIsKept) {
  Animator& a = animated("machine");
  a.setFloat("Speed", 1);
  frames(3);
  a.setEnabled(false);
  frames(3);  // not animated while disabled
  // Disabling only stops the clock; the reset to the default state and parameter values comes with
  // enabling, before any frame runs.
  EXPECT_EQ(a.getCurrentStateName(0), "Run");
  a.setEnabled(true);
  EXPECT_EQ(a.getCurrentStateName(0), "Idle");
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.0f);

  a.keepStateOnDisable = true;
  a.setFloat("Speed", 1);
  frames(3);
  // Switches the whole object instead of the component; keepStateOnDisable covers this way too.
  a.object().setActive(false);
  a.object().setActive(true);
  EXPECT_EQ(a.getCurrentStateName(0), "Run");
  // Three frames ran: one entered Run and two played 2/64 of it.
  EXPECT_FLOAT_EQ(a.getCurrentNormalizedTime(0), 2.0f / 64);
}

TEST_F(AnimatorStates, SceneFieldNamesTheControllerFile) {
  // Reads a one-object scene naming the given controller. Each call has its own reader, so errors
  // of one read do not show up in the next.
  auto read = [&](const char* controller) {
    ObjectReader reader(*world, "scene.json");
    const auto scene = nlohmann::json::parse(std::string(R"({"name": "bot", "components": [
        {"type": "Animator", "fields": {"controller": ")") +
                                             controller + R"("}}]})");
    reader.readObject(scene, "objects[0]");
    // Errors are collected after this step as well, so that both reading and resolving can report.
    reader.resolveFields();
    return reader.errors();
  };
  EXPECT_TRUE(read("machine").empty());
  const auto errors = read("bad_state");
  // front() and back() below need at least one element, so the test has to stop here if there is
  // none.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("animators/bad_state.json: layers[0].states[0].length: expected a "
                                "positive number of seconds"),
            std::string::npos)
      << errors.front();
  // The fault inside the controller file is listed first, and the scene field that asked for the
  // file last, so the user sees both the cause and the place.
  EXPECT_EQ(errors.back(),
            "scene.json: objects[0].components[0].fields.controller: expected a loadable animator "
            "controller, found \"bad_state\"");
}

}  // namespace
}  // namespace mc::test

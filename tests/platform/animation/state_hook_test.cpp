/*
 * Checks when the animator calls the hooks attached to the states of the controller "hooks", and
 * what a hook may do from inside a call. The hook classes are registered with their fields, which
 * the controller file fills in, and RecordHook writes each call to the shared journal. The tests
 * run frames and compare the journal's order, or the state or position that a hook brought about.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"

namespace mc::test {
namespace {

// Keeps the journal's order. rfind at position 0 tries only the start of an entry, so a prefix
// found further in does not count.
std::vector<std::string> entriesStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

// Records its callbacks as "label:moment"; counts enters per instance.
class RecordHook : public StateHook {
  MC_STATE_HOOK(RecordHook)
 public:
  std::string label;
  void onStateEnter(Animator&, const StateInfo& info, int) override {
    // The label from the file must equal the name of the state the hook sits on, which shows that
    // the field was filled before the first callback.
    EXPECT_TRUE(info.isName(label));
    journal().push_back(label + ":enter#" + std::to_string(++enters_));
  }
  void onStateUpdate(Animator&, const StateInfo&, int) override {
    journal().push_back(label + ":update");
  }
  void onStateExit(Animator&, const StateInfo&, int) override {
    journal().push_back(label + ":exit");
  }
  void onStateIK(Animator&, const StateInfo&, int layer) override {
    journal().push_back(label + ":ik" + std::to_string(layer));
  }

 private:
  // Lives as long as the hook instance, so it carries on counting when a state is left and entered
  // again.
  int enters_ = 0;
};

MC_REGISTER_STATE_HOOK(RecordHook) {
  h.field("label", &RecordHook::label);
}

// Leaves for `target` once the state is past `exitTime`.
class LeaveAfter : public StateHook {
  MC_STATE_HOOK(LeaveAfter)
 public:
  float exitTime = 1;
  std::string target;
  void onStateUpdate(Animator& a, const StateInfo& info, int layer) override {
    // Strictly greater: at exactly exitTime the state stays for one more frame.
    if (info.normalizedTime > exitTime) a.play(target, layer);
  }
};

MC_REGISTER_STATE_HOOK(LeaveAfter) {
  h.field("exitTime", &LeaveAfter::exitTime).field("target", &LeaveAfter::target);
}

// Takes over root motion and moves the object by half of it.
class HalfMover : public StateHook {
  MC_STATE_HOOK(HalfMover)
 public:
  void onStateMove(Animator& a, const StateInfo&, int) override {
    a.transform().setPosition(a.transform().position() + a.deltaPosition() * 0.5f);
  }
};

MC_REGISTER_STATE_HOOK(HalfMover) {}

class StateHooks : public AnimationTest {};

TEST_F(StateHooks, EnterUpdateExitAcrossACrossfadeAndAnInstantSwitch) {
  Animator& a = animated("hooks");
  frames(3);
  a.setBool("Go", true);  // A -> B over 0.1 s: seven frames
  // One frame starts the fade, after A's update, and seven run it: 0.1 s is 6.4 frames, so the
  // seventh ends it.
  frames(8);
  a.setBool("Go", false);  // B -> A at once
  frames(1);
  // The entering frame calls enter but no update, so three frames give one enter and two updates.
  std::vector<std::string> expected = {"A:enter#1", "A:update", "A:update",  // frames 1-3
                                       "A:update", "B:enter#1"};             // fade starts
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"A:update", "B:update"});
  expected.insert(expected.end(), {"A:exit", "B:update",                 // fade ends
                                   "B:update", "B:exit", "A:enter#2"});  // instant switch
  std::vector<std::string> actual;
  // Leaves out the entries of other layers, such as "Grip:", which would be mixed in between.
  for (const std::string& e : journal())
    if (e[0] == 'A' || e[0] == 'B') actual.push_back(e);
  EXPECT_EQ(actual, expected);
}

TEST_F(StateHooks, EachAnimatorOwnsItsHooksWithTheFileFields) {
  Animator& x = animated("hooks", "x");
  Animator& y = animated("hooks", "y");
  frames(1);
  x.setBool("Snap", true);
  y.setBool("Snap", true);
  frames(1);
  x.setBool("Snap", false);
  y.setBool("Snap", false);
  frames(1);
  // A hook shared by both animators would count on from 1 to 4; separate ones each reach 2.
  EXPECT_EQ(entriesStartingWith("A:enter"),
            (std::vector<std::string>{"A:enter#1", "A:enter#1", "A:enter#2", "A:enter#2"}));
}

TEST_F(StateHooks, PlayFromAHookSwitchesWhenTheLayerStepEnds) {
  Animator& a = animated("hooks");
  a.play("Leave");  // leaves for B past 0.5
  frames(32);       // exactly 0.5
  EXPECT_EQ(a.getCurrentStateName(0), "Leave");
  frames(1);
  EXPECT_EQ(a.getCurrentStateName(0), "B");
  // B has no update yet: the switch came after the layer's step, so B is first updated in the next
  // frame.
  EXPECT_EQ(entriesStartingWith("B:"), std::vector<std::string>{"B:enter#1"});
}

TEST_F(StateHooks, MoveHookTakesOverRootMotion) {
  Animator& a = animated("hooks");
  a.play("Carried");  // 2 m/s, of which the hook applies half
  frames(64);
  // 64 frames are 1 s. The clip's full 2 m would show that the animator still moved the object
  // itself.
  EXPECT_NEAR(a.transform().position().z, 1.0f, 1e-4f);
}

TEST_F(StateHooks, IkHooksRunInTheIkPassOfTheirLayer) {
  animated("hooks");  // layer 2 "Hands" takes the IK pass
  frames(2);
  // The IK pass follows the layer's step, so "ik" comes after enter in the first frame and after
  // update in the second.
  EXPECT_EQ(entriesStartingWith("Grip:"),
            (std::vector<std::string>{"Grip:enter#1", "Grip:ik2", "Grip:update", "Grip:ik2"}));
}

}  // namespace
}  // namespace mc::test

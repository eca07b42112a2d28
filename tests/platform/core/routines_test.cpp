/*
 * Checks when routines and scheduled calls run, by comparing the steps they note with the frames
 * of a world that the tests move by hand. A test starts a routine or schedules a call on one
 * component, advances time with frames or runFor, and then reads the list of steps. The cases
 * cover scaled and real time, nested routines, deactivation, cancelling, and the order of calls
 * when one long frame holds several of them.
 */
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// Runs the routine a test gives it and notes each step with the frame it ran in.
class Runner : public Component {
  MC_COMPONENT(Runner)
 public:
  std::vector<std::pair<std::string, int64_t>> steps;
  void step(const std::string& what) { steps.emplace_back(what, time().frameCount); }
  Routine Scaled() {
    step("begin");
    co_await WaitSeconds{1};
    step("end");
  }
  Routine Real() {
    co_await WaitRealSeconds{1};
    step("real");
  }
  Routine Frames() {
    co_await NextFrame{};
    step("next");
    co_await EndOfFrame{};
    step("eof");
  }
  Routine Child() {
    co_await WaitSeconds{0.5f};
    step("child");
  }
  Routine Parent() {
    step("parent-begin");
    co_await Child();
    step("parent-end");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      step("tick");
    }
  }
  bool flag = false;
  Routine Until() {
    // The condition reads the flag through this, so the component must live as long as the routine
    // waits.
    co_await WaitUntil{[this] { return flag; }};
    step("until");
  }
  void Ping() { step("ping"); }
  void Pong() { step("pong"); }
};

// Pong has no name here, so the tests schedule it by member pointer.
MC_REFLECT(Runner) {
  t.method("Scaled", &Runner::Scaled)
      .method("Ping", &Runner::Ping)
      .method("Forever", &Runner::Forever);
}

class Routines : public WorldTest {
 protected:
  // Creates the component on first use and returns the same one afterwards. The pointer is not
  // cleared when the object is destroyed, so a test that destroys it must not call this again.
  Runner& runner() {
    if (!runner_) runner_ = &world->createObject("r").addComponent<Runner>();
    return *runner_;
  }
  bool has(const std::string& what) {
    for (auto& [w, f] : runner().steps)
      if (w == what) return true;
    return false;
  }
  Runner* runner_ = nullptr;
};

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
  runner().startRoutine(runner().Scaled());
  runner().startRoutine(runner().Real());
  EXPECT_TRUE(has("begin")) << "runs at once up to its first wait";
  world->setTimeScale(0);
  runFor(1.5f);
  EXPECT_TRUE(has("real"));
  EXPECT_FALSE(has("end"));
  world->setTimeScale(1);
  // Nothing was counted while the scale was 0: 0.9 s is still short of the 1 s wait, and the next
  // 0.2 s brings it to 1.1 s.
  runFor(0.9f);
  EXPECT_FALSE(has("end"));
  runFor(0.2f);
  EXPECT_TRUE(has("end"));
}

TEST_F(Routines, NextFrameAndEndOfFrame) {
  frames(1);
  // Between frames the count already stands at the frame to come, so a routine started now takes
  // its next-frame step at f, not f + 1.
  const int64_t f = world->time().frameCount;
  runner().startRoutine(runner().Frames());
  frames(2);
  ASSERT_EQ(runner().steps.size(), 2u);
  EXPECT_EQ(runner().steps[0], std::make_pair(std::string("next"), f));
  EXPECT_EQ(runner().steps[1], std::make_pair(std::string("eof"), f));
}

TEST_F(Routines, ChildRoutineRunsInsideItsParent) {
  runner().startRoutine(runner().Parent());
  // 0.3 s is short of the child's 0.5 s wait; the later 0.4 s makes 0.7 s, enough for the child to
  // end and its parent to go on.
  runFor(0.3f);
  EXPECT_TRUE(has("parent-begin"));
  EXPECT_FALSE(has("child"));
  runFor(0.4f);
  EXPECT_TRUE(has("child"));
  EXPECT_TRUE(has("parent-end"));
}

TEST_F(Routines, AnEndingChildResumesItsParentInTheSameFrame) {
  struct Nest {
    // Level 3 awaits level 2 and so on down, so level 0 ends first. The coroutine keeps its own
    // copy of depth across the waits but only a reference to the runner, which must outlive it.
    static Routine level(Runner& r, int depth) {
      if (depth > 0) co_await level(r, depth - 1);
      co_await NextFrame{};
      r.step("level" + std::to_string(depth));
    }
  };
  frames(1);
  const int64_t f = world->time().frameCount;
  runner().startRoutine(Nest::level(runner(), 3));
  frames(4);
  // Each level waits one frame of its own after its child ends: four levels, four frames.
  std::vector<std::pair<std::string, int64_t>> expected;
  // Level 0 notes its step in frame f and level 3 in f + 3. If a parent resumed one frame after
  // its child ended, level 1 would already slip to f + 2.
  for (int depth = 0; depth <= 3; ++depth)
    expected.emplace_back("level" + std::to_string(depth), f + depth);
  EXPECT_EQ(runner().steps, expected);
}

TEST_F(Routines, WaitUntilChecksEveryFrame) {
  runner().startRoutine(runner().Until());
  frames(3);
  EXPECT_FALSE(has("until"));
  runner().flag = true;
  frames(1);
  EXPECT_TRUE(has("until"));
}

TEST_F(Routines, DeactivationStopsRoutinesButNotScheduledCalls) {
  runner().startRoutine("Forever");
  runner().invoke("Ping", 0.5f);
  frames(2);
  runner().object().setActive(false);
  // Counted after the deactivation, so one more step can only be the ping due at 0.5 s; a routine
  // still running would add a tick for each frame.
  const size_t ticks = runner().steps.size();
  runFor(1);
  EXPECT_EQ(runner().steps.size(), ticks + 1) << "only the scheduled call ran";
  EXPECT_TRUE(has("ping"));
  runner().object().setActive(true);
  frames(2);
  EXPECT_EQ(runner().steps.size(), ticks + 1) << "a stopped routine stays stopped";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
  runner().object().setActive(false);
  // Calling Scaled only makes the routine. Its body begins inside startRoutine, so a refusal
  // leaves no "begin" step.
  EXPECT_FALSE(runner().startRoutine(runner().Scaled()));
  EXPECT_FALSE(has("begin"));
}

TEST_F(Routines, StopAllAndStopOne) {
  RoutineHandle h = runner().startRoutine(runner().Forever());
  frames(2);
  runner().stopRoutine(h);
  const size_t n = runner().steps.size();
  frames(2);
  EXPECT_EQ(runner().steps.size(), n);
  // One routine is started by name and one from its object, and stopAllRoutines must end both.
  // Each waits a frame before its first tick, so neither adds a step before the stop.
  runner().startRoutine("Forever");
  runner().startRoutine(runner().Forever());
  runner().stopAllRoutines();
  frames(2);
  EXPECT_EQ(runner().steps.size(), n);
}

TEST_F(Routines, ScheduledCallsByName) {
  Runner& r = runner();
  r.invoke("Ping", 1);
  EXPECT_TRUE(r.isInvoking("Ping"));
  EXPECT_TRUE(r.isInvoking());
  world->setTimeScale(0);
  runFor(2);
  EXPECT_FALSE(has("ping")) << "never due while the time scale is 0";
  world->setTimeScale(1);
  // Slightly more than 1 s, so rounding in the summed frame times can't leave the call just short
  // of due.
  runFor(1.02f);
  EXPECT_TRUE(has("ping"));
  EXPECT_FALSE(r.isInvoking("Ping"));

  r.steps.clear();
  r.invokeRepeating("Ping", 0.1f, 0.25f);
  runFor(0.61f);  // due at 0.1, 0.35, 0.6
  EXPECT_EQ(r.steps.size(), 3u);
  r.cancelInvoke("Ping");
  runFor(1);
  EXPECT_EQ(r.steps.size(), 3u);
  EXPECT_FALSE(r.isInvoking());
}

TEST_F(Routines, RepeatingCallsLongerFramesRunEveryCallThatFellDueInDueOrder) {
  Runner& r = runner();
  r.invokeRepeating("Ping", 0.1f, 0.1f);  // due at 0.1, 0.2, 0.3, ...
  r.invoke(&Runner::Pong, 0.25f);
  frames(1, 0.32);  // one long frame: 0.1, 0.2, Pong at 0.25, 0.3
  std::vector<std::string> order;
  for (auto& [what, frame] : r.steps) order.push_back(what);
  EXPECT_EQ(order, (std::vector<std::string>{"ping", "ping", "pong", "ping"}));
  frames(1, 0.1);  // 0.42: one more
  EXPECT_EQ(r.steps.size(), 5u);
}

TEST_F(Routines, OnceAFrameCallsKeepDueOrderWithOtherCalls) {
  Runner& r = runner();
  r.invokeRepeating(&Runner::Pong, 0, 0.125f);  // due at 0, 0.125, 0.25, ...
  // The first due time still sets its place among the other calls, even though an interval of 0
  // has no later due times of its own.
  r.invokeRepeating("Ping", 0.1875f, 0);        // once a frame from 0.1875
  // Runs one frame of the given length and returns the names of just that frame's calls, in the
  // order they ran.
  auto frame = [&](double dt) {
    r.steps.clear();
    frames(1, dt);
    std::string order;
    for (auto& [what, f] : r.steps) order += what + " ";
    return order;
  };
  // The times here are sums of powers of two, so they are exact in floating point. This frame ends
  // at 0.1875 and takes Pong at 0 and 0.125, then Ping, due exactly at the frame's end.
  EXPECT_EQ(frame(0.1875), "pong pong ping ");
  EXPECT_EQ(frame(0.1875), "ping pong pong ") << "0.1875 before 0.25 and 0.375";
  r.invoke("Ping", 0.0625f);  // a one-off at 0.4375, before Pong's 0.5 and 0.625
  EXPECT_EQ(frame(0.25), "ping ping pong pong ");
  r.cancelInvoke("Ping");
  // Time reaches 0.75, which is Pong's next due time; the cancelled Ping no longer joins in.
  EXPECT_EQ(frame(0.125), "pong ");
  r.cancelInvoke(&Runner::Pong);
  EXPECT_EQ(frame(0.25), "");
  EXPECT_FALSE(r.isInvoking());
}

TEST_F(Routines, CallsByMemberPointer) {
  Runner& r = runner();
  r.invokeRepeating(&Runner::Pong, 0, 0.5f);
  EXPECT_TRUE(r.isInvoking(&Runner::Pong));
  EXPECT_FALSE(r.isInvoking(&Runner::Ping));
  EXPECT_FALSE(r.isInvoking("Ping"));
  runFor(1.0);  // due at 0, 0.5, 1
  EXPECT_EQ(r.steps.size(), 3u);
  r.cancelInvoke(&Runner::Pong);
  EXPECT_FALSE(r.isInvoking());
  runFor(1.0);
  EXPECT_EQ(r.steps.size(), 3u);
  // A member pointer of another class is refused: it would be applied to the wrong object.
  Probe& p = probe("p");
  p.invoke(&Runner::Pong, 0);
  EXPECT_FALSE(p.isInvoking());
  EXPECT_TRUE(world->log().contains("Scheduled call by member pointer not of class Probe on p"));
}

TEST_F(Routines, DestroyCancelsScheduledCallsAndRoutines) {
  Runner& r = runner();
  r.invoke("Ping", 0.1f);
  r.startRoutine(r.Forever());
  // From here on r may refer to a component that is gone, so the test reads nothing through it and
  // passes by reaching its end.
  world->destroy(r.object());
  frames(1);
  runFor(1);  // the runner is gone: nothing may touch it
  SUCCEED();
}

}  // namespace
}  // namespace mc::test

#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// Records the steps of a frame that a component can see, with the routine and call moments.
class OrderProbe : public Component {
  MC_COMPONENT(OrderProbe)
 public:
  void start() {
    journal().push_back("start");
    invoke("Scheduled", 0);
    startRoutine(Waits());
  }
  void fixedUpdate() { journal().push_back("fixedUpdate"); }
  void update() { journal().push_back("update"); }
  void lateUpdate() { journal().push_back("lateUpdate"); }
  void onAfterRender() { journal().push_back("afterRender"); }
  void onGui() { journal().push_back("gui"); }
  void onDestroy() { journal().push_back("destroy"); }
  void Scheduled() { journal().push_back("scheduled"); }
  Routine Waits() {
    co_await NextFrame{};
    journal().push_back("routine");
    co_await EndOfFrame{};
    journal().push_back("endOfFrame");
  }
};

MC_REFLECT(OrderProbe) {
  t.method("Scheduled", &OrderProbe::Scheduled);
}

class FrameOrder : public WorldTest {};

TEST_F(FrameOrder, StepsRunInTheDocumentedOrder) {
  world->system<ProbeSystem>();
  Object& o = world->createObject("o");
  o.addComponent<OrderProbe>();  // created before the first frame, which starts it
  world->frame(0.02f);
  world->destroy(o);
  world->frame(0.02f);
  const std::vector<std::string> expected = {
      // frame 0: start schedules a call without delay and a routine that waits a frame
      "system:input", "start", "fixedUpdate", "system:simulate", "system:contacts", "update",
      "system:animate", "lateUpdate", "system:render", "afterRender", "gui", "system:endFrame",
      // frame 1: a call without delay falls due in the next frame, before routines
      "system:input", "fixedUpdate", "system:simulate", "system:contacts", "update", "scheduled",
      "routine", "system:animate", "lateUpdate", "system:render", "afterRender", "gui",
      "endOfFrame", "destroy", "system:endFrame"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(FrameOrder, PhysicsStepsFollowTheFixedStepClock) {
  Probe& p = probe("p");
  frames(1);
  struct Case {
    float dt;
    float timeScale;
    int frames;
    int steps;
  };
  // The accumulator carries over between cases: 60 fps gives 5 steps in 6 frames, 25 fps two a
  // frame, time scale 0 none, and a 1 s frame counts as a third of a second.
  for (const Case& c : {Case{1.0f / 60, 1, 6, 5}, Case{0.04f, 1, 3, 6}, Case{0.02f, 0, 10, 0},
                        Case{1.0f, 1, 1, 17}, Case{0.02f, 0.5f, 4, 2}}) {
    clearJournal();
    world->setTimeScale(c.timeScale);
    frames(c.frames, c.dt);
    auto e = entriesOf("p");
    EXPECT_EQ(std::count(e.begin(), e.end(), "fixedUpdate"), c.steps)
        << "dt " << c.dt << " scale " << c.timeScale;
  }
  (void)p;
}

TEST_F(FrameOrder, ClockScalesAndClampsTheFrameTime) {
  world->setTimeScale(0.5f);
  world->frame(0.1f);
  EXPECT_FLOAT_EQ(world->time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, 0.1f);
  world->frame(2.0f);  // a long stall counts as a third of a second of scaled time
  EXPECT_NEAR(world->time().deltaTime, 0.5f / 3, 1e-6);
  EXPECT_NEAR(world->time().time, 0.05 + 0.5 / 3, 1e-6);
  EXPECT_NEAR(world->time().unscaledTime, 2.1, 1e-6);
  EXPECT_EQ(world->time().frameCount, 2);
}

TEST_F(FrameOrder, UpdatesGoByClassThenCreationOrder) {
  // Probe sorts after OrderProbe by name in the dispatch order; within a class, creation order.
  probe("first");
  probe("second");
  frames(2);
  clearJournal();
  frames(1);
  std::vector<std::string> updates;
  for (auto& e : journal())
    if (e.ends_with(":update")) updates.push_back(e);
  EXPECT_EQ(updates, (std::vector<std::string>{"first:update", "second:update"}));
}

TEST_F(FrameOrder, ComponentsEnabledLateStillUpdateInCreationOrder) {
  Probe& early = probe("early");
  early.setEnabled(false);
  probe("late");
  frames(2);
  early.setEnabled(true);  // starts after "late" did
  frames(1);
  clearJournal();
  frames(1);
  std::vector<std::string> updates;
  for (auto& e : journal())
    if (e.ends_with(":update")) updates.push_back(e);
  EXPECT_EQ(updates, (std::vector<std::string>{"early:update", "late:update"}));
}

}  // namespace
}  // namespace mc::test

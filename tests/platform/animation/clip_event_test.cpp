#include <gtest/gtest.h>

#include "platform/animation/animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace mc::test {
namespace {

// Receives the clip events of hooks.json as "object:Method(arg)".
class EventProbe : public Component {
  MC_COMPONENT(EventProbe)
 public:
  void Begin() { journal().push_back(object().name() + ":Begin"); }
  void Step(int n) { journal().push_back(object().name() + ":Step(" + std::to_string(n) + ")"); }
  void Say(const std::string& text) { journal().push_back(object().name() + ":Say(" + text + ")"); }
};

MC_REFLECT(EventProbe) {
  t.method("Begin", &EventProbe::Begin)
      .method("Step", &EventProbe::Step)
      .method("Say", &EventProbe::Say);
}

class ClipEvents : public AnimationTest {
 protected:
  // The events received, without the hook records of the same controller.
  static std::vector<std::string> received() {
    std::vector<std::string> out;
    for (const std::string& e : journal())
      if (e.rfind("x:", 0) == 0 || e.rfind("y:", 0) == 0) out.push_back(e);
    return out;
  }
  Animator& listening(const std::string& name = "x") {
    Animator& a = animated("hooks", name);
    a.object().addComponent<EventProbe>();
    return a;
  }
};

TEST_F(ClipEvents, FireOncePerCrossingAndOncePerLoop) {
  listening();  // state A: Begin at 0, Step(1) at 0.25, one-second loop
  frames(15);
  EXPECT_EQ(received(), std::vector<std::string>{"x:Begin"});  // the start counts on entry
  frames(1);                                                   // 0.25
  frames(48);                                                  // 1.0: the next loop's start
  EXPECT_EQ(received(), (std::vector<std::string>{"x:Begin", "x:Step(1)", "x:Begin"}));
  frames(64);
  EXPECT_EQ(received().size(), 5u);
}

TEST_F(ClipEvents, SeveralLoopsInOneFrameFireEachCrossing) {
  Animator& a = listening();
  a.speed = 6;
  world->frame(1.0f / 3);  // normalized time 0 -> 2
  EXPECT_EQ(received(),
            (std::vector<std::string>{"x:Begin", "x:Step(1)", "x:Begin", "x:Step(1)", "x:Begin"}));
}

TEST_F(ClipEvents, OneShotClipFiresItsEventsOnce) {
  Animator& a = listening();
  a.play("Once");  // 0.5 s clip, Say("done") half way
  frames(15);
  EXPECT_TRUE(received().empty());
  frames(1);
  EXPECT_EQ(received().size(), 1u);
  frames(100);
  EXPECT_EQ(received(), std::vector<std::string>{"x:Say(done)"});
}

TEST_F(ClipEvents, EventWithoutReceiverWarnsOnce) {
  animated("hooks");
  frames(70);
  EXPECT_EQ(logged("clip event \"Begin\" has no receiver"), 1);
}

TEST_F(ClipEvents, AnimatorsRunInCreationOrder) {
  Animator& x = listening("x");
  listening("y");
  x.setEnabled(false);  // enabled again after y: still animated first
  x.setEnabled(true);
  frames(1);
  EXPECT_EQ(received(), (std::vector<std::string>{"x:Begin", "y:Begin"}));
}

}  // namespace
}  // namespace mc::test

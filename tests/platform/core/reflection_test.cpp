/*
 * Checks the type data behind components: fields are read, written and compared as text, and
 * methods are called, scheduled and started as routines by name. The tests judge this by its
 * effect on a live world, through counters, log lines and the frame numbers a routine notes. The
 * last test has a duplicate class registration end a child process.
 */
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/core/type_info.h"
#include "support/test_world.h"

namespace mc::test {

// A controller whose start is a routine, as game code writes it.
class StartRoutine : public Component {
  MC_COMPONENT(StartRoutine)
 public:
  std::vector<int64_t> steps;
  Routine start() {
    steps.push_back(time().frameCount);
    co_await WaitSeconds{0.5f};
    steps.push_back(time().frameCount);
  }
};

MC_REFLECT(StartRoutine) {}

namespace {

class Reflection : public WorldTest {};

TEST_F(Reflection, FieldsReadAndWriteAsText) {
  Probe& p = probe("p");
  const TypeInfo& type = Probe::staticType();
  const FieldInfo* speed = type.field("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(speed->parse(&p, "1.25", *world));
  EXPECT_FLOAT_EQ(p.speed, 1.25f);
  // The comparison is by value and not by spelling: the longer text still equals the stored 1.25.
  EXPECT_TRUE(speed->equals(&p, "1.25000", *world));
  EXPECT_FALSE(speed->equals(&p, "1.3", *world));
  EXPECT_FALSE(speed->parse(&p, "fast", *world));
  const FieldInfo* target = type.field("target");
  world->createObject("goal");
  EXPECT_TRUE(target->parse(&p, "goal", *world));
  EXPECT_EQ(target->format(&p), "goal");
  EXPECT_TRUE(target->isReference);
  EXPECT_EQ(target->referencedObject(&p), world->find("goal"));
}

TEST_F(Reflection, MethodsAreCalledByNameWithTheirArgument) {
  Probe& p = probe("p");
  EXPECT_TRUE(p.call("Count"));
  EXPECT_TRUE(p.call("Add", 4));
  EXPECT_EQ(p.counter, 5);
  EXPECT_FALSE(p.call("Add", std::string("four"))) << "the argument must fit";
  EXPECT_TRUE(p.call("Say", std::string("hi")));
  EXPECT_TRUE(world->log().contains("hi"));
  EXPECT_FALSE(p.call("Fly"));
  EXPECT_TRUE(p.call("Blink")) << "a routine method starts as a routine";
  EXPECT_EQ(entriesOf("p").back(), "blink-begin");
}

TEST_F(Reflection, ScheduledCallsToUnknownMethodsFailWhenScheduled) {
  Probe& p = probe("p");
  p.invoke("Nope", 0);
  EXPECT_TRUE(world->log().contains("Scheduled call Nope not found on Probe"));
  EXPECT_FALSE(p.isInvoking());
  p.invokeRepeating("Nope", 0, 1);
  // Both refusals are logged, so the count goes from one to two.
  EXPECT_EQ(world->log().count("Scheduled call Nope not found on Probe"), 2);
  EXPECT_FALSE(p.isInvoking());
}

TEST_F(Reflection, AStartWrittenAsARoutineRunsAsOne) {
  StartRoutine& s = world->createObject("s").addComponent<StartRoutine>();
  frames(1);
  ASSERT_EQ(s.steps.size(), 1u) << "runs in the start moment up to its first wait";
  EXPECT_EQ(s.steps[0], 0);
  runFor(0.5);
  ASSERT_EQ(s.steps.size(), 2u);
  // The wait began in frame 0, and 0.5 s at 60 frames a second is 30 frames.
  EXPECT_EQ(s.steps[1], 30);
}

// A second class under a taken name would silently take over the first one's scenes.
TEST(TypeRegistryDeathTest, ASecondClassUnderATakenNameStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto twin = std::make_unique<TypeInfo>();
  // MC_REFLECT above has already registered this name, so a single add makes the clash.
  twin->name = "StartRoutine";
  // The statement runs in the child process alone, so this process keeps its registry unchanged.
  EXPECT_DEATH(TypeRegistry::instance().add(std::move(twin)),
               "component class name \"StartRoutine\" is registered twice");
}

}  // namespace
}  // namespace mc::test

#include <gtest/gtest.h>

#include "platform/core/type_info.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class Reflection : public WorldTest {};

TEST_F(Reflection, FieldsReadAndWriteAsText) {
  Probe& p = probe("p");
  const TypeInfo& type = Probe::staticType();
  const FieldInfo* speed = type.field("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(speed->parse(&p, "1.25", *world));
  EXPECT_FLOAT_EQ(p.speed, 1.25f);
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

TEST_F(Reflection, ScheduledCallsToUnknownMethodsAreLogged) {
  Probe& p = probe("p");
  p.invoke("Nope", 0);
  frames(1);
  EXPECT_TRUE(world->log().contains("Scheduled call Nope not found on Probe"));
}

}  // namespace
}  // namespace mc::test

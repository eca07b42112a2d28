/*
 * Checks which method runs when a component is called by name and several are declared under that
 * name, in one type or in a base and its derived type. The methods leave different words in a
 * string, which the tests read back after each call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace mc::test {

// Declares "Say" once per parameter kind, and "Twice" twice with none.
class Speaker : public Component {
  MC_COMPONENT(Speaker)
 public:
  std::string heard;
  void sayText(const std::string& s) { heard = "text:" + s; }
  void sayNumber(int n) { heard = "int:" + std::to_string(n); }
  void sayNothing() { heard = "none"; }
  void first() { heard = "first"; }
  void second() { heard = "second"; }
  virtual ~Speaker() = default;
  void hit() { heard = "base hit"; }
};

MC_REFLECT(Speaker) {
  t.method("Say", &Speaker::sayText)
      .method("Say", &Speaker::sayNumber)
      .method("Say", &Speaker::sayNothing)
      .method("Twice", &Speaker::first)
      .method("Twice", &Speaker::second)
      .method("Hit", &Speaker::hit);
}

// Declares "Hit" again: its own replaces the inherited one.
class LoudSpeaker : public Speaker {
  MC_COMPONENT(LoudSpeaker)
 public:
  void loudHit() { heard = "loud hit"; }
};

MC_REFLECT(LoudSpeaker) {
  t.inherit<Speaker>().method("Hit", &LoudSpeaker::loudHit);
}

namespace {

class MethodOverloads : public WorldTest {};

TEST_F(MethodOverloads, TheArgumentPicksTheMethodOfItsKind) {
  Speaker& s = world->createObject("s").addComponent<Speaker>();
  const std::pair<Arg, const char*> cases[] = {
      {Arg{std::string("hi")}, "text:hi"},
      {Arg{3}, "int:3"},
      {Arg{true}, "int:1"},  // no bool kind: the int one takes it
      {Arg{}, "none"},
  };
  for (const auto& [arg, heard] : cases) {
    SCOPED_TRACE(heard);
    // Cleared so that a call that runs nothing cannot pass on the word left by the case before.
    s.heard.clear();
    EXPECT_TRUE(s.call("Say", arg));
    EXPECT_EQ(s.heard, heard);
  }
  s.heard.clear();
  // 2.5 is neither cut to 2 for the int method nor dropped to reach the one without a parameter.
  EXPECT_FALSE(s.call("Say", 2.5f)) << "no declaration takes a real";
  EXPECT_EQ(s.heard, "");
}

TEST_F(MethodOverloads, ASecondDeclarationOfTheSameKindIsRefusedAndADerivedOneReplaces) {
  Speaker& s = world->createObject("s").addComponent<Speaker>();
  EXPECT_TRUE(s.call("Twice"));
  EXPECT_EQ(s.heard, "first");
  int twice = 0;
  // Each comparison adds 0 or 1, so a total of 1 shows that the second declaration is not in the
  // method list at all.
  for (const MethodInfo& m : Speaker::staticType().methods) twice += m.name == "Twice";
  EXPECT_EQ(twice, 1);

  LoudSpeaker& loud = world->createObject("l").addComponent<LoudSpeaker>();
  EXPECT_TRUE(loud.call("Hit"));
  EXPECT_EQ(loud.heard, "loud hit");
  // The replacement stays in the derived type: a plain Speaker still runs its own.
  EXPECT_TRUE(s.call("Hit"));
  EXPECT_EQ(s.heard, "base hit");
}

}  // namespace
}  // namespace mc::test

// Outside JSON of any shape is refused with one line, never by an exception or a deep recursion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/json_file.h"
#include "platform/core/scene_load.h"

namespace mc {
namespace {

using ::testing::HasSubstr;

// Puts depth openings before inner and depth closings after it: nested("[", "]", 2, "1") gives
// [[1]].
std::string nested(const char* open, const char* close, int depth, const std::string& inner) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

struct BadText {
  std::string text;
  // A piece that the reported problem must contain, not the whole message.
  const char* problem;
};

TEST(JsonFile, BadTextIsRefusedWithItsProblem) {
  // The largest double is about 1.8e308, so 1e309 is well-formed JSON that still has to be
  // refused, and so is an integer of 400 nines. The nested rows are balanced, so their depth alone
  // is at fault.
  const BadText cases[] = {
      {R"({"scenes": [1e309]})", "number overflow parsing '1e309'"},
      {"[-" + std::string(400, '9') + "]", "number overflow"},
      {nested("[", "]", 100000, ""), "at most 256 levels of nesting"},
      {nested(R"({"children": [)", "]}", 20000, "{}"), "at most 256 levels of nesting"},
      {"{\"a\": \"\xC0\"}", "invalid string"},
      {"{\"a\": 1", "expected valid JSON"},
      {"", "expected valid JSON"},
  };
  for (const BadText& c : cases) {
    nlohmann::json j;
    std::string problem;
    EXPECT_FALSE(parseJson(c.text, j, problem)) << c.text.substr(0, 40);
    EXPECT_THAT(problem, HasSubstr(c.problem)) << c.text.substr(0, 40);
  }
  nlohmann::json j;
  std::string problem;
  // The accepting side of both limits: exactly kMaxJsonDepth levels pass, and 1e308 still fits a
  // double.
  EXPECT_TRUE(parseJson(nested("[", "]", kMaxJsonDepth, "1e308"), j, problem)) << problem;
}

TEST(JsonFile, ErrorsQuoteBytesThatAreNotUtf8Escaped) {
  // The bytes C0, FF and F5 occur nowhere in UTF-8, and E2 82 is a three-byte sequence cut off
  // after two. The message quotes the input, so it must escape such bytes to stay valid UTF-8
  // itself.
  for (const char* text : {"{\"a\": \"x\xC0\xFF\"}", "[\xE2\x82]", "\xF5"}) {
    nlohmann::json j;
    std::string problem;
    EXPECT_FALSE(parseJson(text, j, problem));
    EXPECT_TRUE(isValidUtf8(problem)) << problem;
    EXPECT_THAT(problem, HasSubstr("\\x")) << problem;
  }
  // The valid pair C3 A9 passes through unchanged while the lone C0 turns into the four characters
  // \xC0. Quoting also escapes the quote mark and the backslash, and writes the newline as \x0A.
  EXPECT_EQ(escapeText("caf\xC3\xA9 \xC0!"), "caf\xC3\xA9 \\xC0!");
  EXPECT_EQ(quoteText("a\"b\\\n\xFF"), "\"a\\\"b\\\\\\x0A\\xFF\"");
}

TEST(JsonFile, ObjectsAreReadMemberByMember) {
  nlohmann::json j;
  std::vector<BadJsonMember> bad;
  std::string problem;
  // One text covers several rules: a leading byte order mark is skipped, the later of two equal
  // keys wins, and a brace inside a nested string does not end its member. The overflowing 1e400
  // costs only its own member, which lands in bad with its key unescaped and its value as written.
  ASSERT_TRUE(parseJsonObject(
      "\xEF\xBB\xBF { \"a\": 1, \"b\\\"\": 1e400, \"c\": {\"d\": [\"}\"]}, \"a\": 2 }", j, bad,
      problem))
      << problem;
  EXPECT_EQ(j, nlohmann::json::parse(R"({"a": 2, "c": {"d": ["}"]}})"));
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].key, "b\"");
  EXPECT_EQ(bad[0].value, "1e400");
  EXPECT_THAT(bad[0].problem, HasSubstr("invalid JSON (number overflow"));
  for (const char* notObject : {"[1]", "{\"a\": 1", "{\"a\" 1}", "{} x", "", "\"s\""}) {
    // Cleared on each round so that a message left by the row before cannot satisfy the check.
    problem.clear();
    EXPECT_FALSE(parseJsonObject(notObject, j, bad, problem)) << notObject;
    EXPECT_THAT(problem, HasSubstr("expected")) << notObject;
  }
}

// Gives each test a directory of its own, named by random seed and test name. SetUp removes what
// an earlier run may have left there, and TearDown removes it again.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mc_json_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // A directory with a file's name, so the extension alone must not make it pass as a file.
    std::filesystem::create_directories(dir / "folder.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(dir / "huge.json") << R"({"objects": [1e309]})";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(DataFiles, DirectoriesAndMissingFilesAreRefused) {
  nlohmann::json j;
  std::string error;
  EXPECT_FALSE(readJsonFile(path("folder.json"), j, error));
  EXPECT_EQ(error, path("folder.json") + ": (file): expected a regular file");
  EXPECT_FALSE(readJsonFile(path("none.json"), j, error));
  EXPECT_EQ(error, path("none.json") + ": (file): expected a readable JSON file");
  EXPECT_FALSE(readJsonFile(path("huge.json"), j, error));
  EXPECT_THAT(error, HasSubstr("huge.json: (file): expected valid JSON ("));
}

TEST_F(DataFiles, BackgroundLoadsReportEveryFailureAsTheirError) {
  for (bool stepped : {false, true}) {
    for (const char* name : {"folder.json", "huge.json", "none.json"}) {
      // A failed load must become ready too, or the loop below would not end; its error is read
      // only after that.
      SceneLoad load(0, "X", path(name), stepped);
      while (!load.ready()) load.advance();
      EXPECT_THAT(load.error(), HasSubstr(path(name) + ": (file): expected ")) << name;
    }
  }
}

TEST(JsonDescribe, DeepAndHugeValuesAreCutShort) {
  nlohmann::json deep = 1;
  // Wraps the value from the inside out. Moving it hands over the nested levels, where a copy
  // would walk the whole depth again on every round.
  for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
  EXPECT_THAT(codec::describe(deep), HasSubstr("[[[[..."));
  EXPECT_EQ(codec::describe(nlohmann::json(std::string(1 << 20, 'x'))).size(), 60u);
  // The invalid byte comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD, so
  // describing bad text neither throws nor passes the byte on.
  EXPECT_EQ(codec::describe(nlohmann::json("\xC0")), "\"\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace mc

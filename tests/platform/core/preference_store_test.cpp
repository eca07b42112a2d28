/*
 * Tests a store of named 32-bit integers kept in a JSON file, against real files in a temporary
 * folder. The tests put a file in place or set values, open a store, then look at its values, its
 * log lines and what is left on disk. A store locks the file it has open, so another can take over
 * as writer only after the first has ended or has been pointed elsewhere with an empty path.
 */
#include "platform/core/preference_store.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace mc {
namespace {

namespace fs = std::filesystem;

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("mechcity-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short never reaches TearDown, so files under the same name may still be
    // here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file) << text; }

  fs::path dir;
  std::string file;
  // Shared by the stores of a test, so tests that count lines across several steps clear it first.
  Log log;
};

TEST_F(Preferences, ValuesSurviveAReopen) {
  {
    // The inner scope ends this store, and with it the lock, before the second one opens the file.
    PreferenceStore store(log);
    store.open(file);
    EXPECT_EQ(store.getInt("selected level", 4), 4);
    store.setInt("selected level", 3);
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    store.setInt("Cash", -2147483647 - 1);
    store.flush();
  }
  PreferenceStore store(log);
  store.open(file);
  EXPECT_EQ(store.getInt("selected level"), 3);
  EXPECT_EQ(store.getInt("Cash"), INT32_MIN);
  EXPECT_FALSE(fs::exists(file + ".tmp." + std::to_string(::getpid()))) << "renamed into place";
}

TEST_F(Preferences, CorruptFilesAreMovedAsideAndTheStoreStartsEmpty) {
  // The cases are broken syntax, a root that is no object, a value that is no number, and two
  // numbers out of range. The last is 2^64 - 1, which would turn into a valid -1 if it were merely
  // cast to a signed type.
  for (const char* bad : {"{not json", "[1, 2]", R"({"a": "text"})", R"({"a": 99999999999})",
                          R"({"a": 18446744073709551615})"}) {
    write(bad);
    log.clear();
    PreferenceStore store(log);
    store.open(file);
    EXPECT_FALSE(store.hasKey("a")) << bad;
    EXPECT_FALSE(fs::exists(file)) << bad;
    ASSERT_TRUE(fs::exists(file + ".corrupt")) << bad;
    EXPECT_FALSE(log.lines().empty()) << bad;
    store.setInt("a", 1);
    EXPECT_TRUE(store.save());
    // Removed so that the next case cannot pass on this one's backup.
    fs::remove(file + ".corrupt");
  }
}

std::string contents(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Preferences, ValidKeysSurviveABadOneAndEveryBackupIsKept) {
  const std::string originals[] = {R"({"selected level": 2.5, "Cash": 10})",
                                   R"({"Cash": 11, "x": "y"})", R"({"Cash": 12, "z": null})"};
  for (const std::string& original : originals) {
    write(original);
    log.clear();
    PreferenceStore store(log);
    store.open(file);
    // The pointer difference is the index of the case, so Cash is expected to be 10, 11 and then
    // 12.
    EXPECT_EQ(store.getInt("Cash"), 10 + (&original - originals));
    EXPECT_EQ(log.lines().size(), 2u) << "the bad key, then where the original went";
    store.flush();  // the cleaned store replaces the file
    PreferenceStore again(log);
    store.open("");  // lets go of the lock
    again.open(file);
    EXPECT_EQ(again.getInt("Cash"), 10 + (&original - originals));
    EXPECT_EQ(again.getInt("selected level", -1), -1);
  }
  // The newest backup has the plain name and older ones have moved to higher numbers: the third
  // original is in .corrupt, the first in .corrupt.2.
  EXPECT_EQ(contents(file + ".corrupt"), originals[2]);
  EXPECT_EQ(contents(file + ".corrupt.1"), originals[1]);
  EXPECT_EQ(contents(file + ".corrupt.2"), originals[0]);
}

TEST_F(Preferences, AFailedWriteIsTriedAgainAtTheNextFlush) {
  // A regular file stands where the folder belongs, so nothing can be created below it until it is
  // removed.
  const fs::path blocked = dir / "sub";
  std::ofstream(blocked) << "a file where the folder should be";
  PreferenceStore store(log);
  store.open((blocked / "prefs.json").string());
  store.setInt("k", 1);
  store.flush();
  store.flush();
  EXPECT_EQ(log.lines().size(), 1u) << "logged once";
  fs::remove(blocked);
  // Nothing was set since the failed flushes, so this writes only because the store still counts
  // the value as unsaved.
  store.flush();
  PreferenceStore again(log);
  store.open("");
  again.open((blocked / "prefs.json").string());
  EXPECT_EQ(again.getInt("k"), 1);
}

TEST_F(Preferences, ASecondInstanceKeepsItsChangesInMemory) {
  write(R"({"level": 3})");
  PreferenceStore first(log), second(log);
  first.open(file);
  log.clear();
  second.open(file);
  EXPECT_TRUE(second.inMemory());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(second.getInt("level"), 3) << "it still reads the stored values";
  second.setInt("level", 9);
  // True here does not mean that the file was written: level is 9 in this store's memory and stays
  // 3 on disk.
  EXPECT_TRUE(second.save());
  EXPECT_EQ(contents(file), R"({"level": 3})");
  EXPECT_FALSE(first.inMemory());
}

TEST_F(Preferences, TemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
  std::ofstream(file + ".tmp") << "{";
  std::ofstream(file + ".tmp.4242") << "{";
  // Not named after the store's file, so the cleanup must leave it alone.
  std::ofstream(dir / "other.tmp") << "{";
  PreferenceStore store(log);
  store.open(file);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_FALSE(fs::exists(file + ".tmp.4242"));
  EXPECT_TRUE(fs::exists(dir / "other.tmp"));
}

TEST_F(Preferences, KeysThatAreNotUtf8AreRefusedWhenSet) {
  PreferenceStore store(log);
  store.open(file);
  // In order: a byte UTF-8 never uses, an overlong form, a surrogate, a code point above U+10FFFF
  // and a sequence that is cut short.
  for (const char* bad : {"\xC0", "a\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "x\xE2\x82"}) {
    log.clear();
    store.setInt(bad, 1);
    EXPECT_FALSE(store.hasKey(bad));
    EXPECT_EQ(log.lines().size(), 1u);
  }
  store.setInt("caf\xC3\xA9 \xF0\x9F\x98\x80", 2);
  EXPECT_TRUE(store.save());
  PreferenceStore again(log);
  again.open(file);
  EXPECT_EQ(again.getInt("caf\xC3\xA9 \xF0\x9F\x98\x80"), 2);
}

TEST_F(Preferences, AnUnwritableLocationIsReportedNotFatal) {
  PreferenceStore store(log);
  fs::create_directories(file);  // a directory where the file should be
  store.open(file + "/x/../");
  store.setInt("k", 1);
  EXPECT_FALSE(store.save());
  // A failed save does not cost the value, which stays readable for the rest of the run.
  EXPECT_EQ(store.getInt("k"), 1);
  EXPECT_FALSE(log.lines().empty());
}

bool logged(const Log& log, const std::string& part) {
  for (const LogLine& line : log.lines())
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(Preferences, ValidKeysSurviveKeysAndNumbersTheParserRefuses) {
  // Each of these alone makes the whole text invalid JSON.
  const std::string original =
      "{\"Cash\": 5, \"caf\xC0\": 1, \"lone \\ud800\": 2, \"big\": 1e400, \"deep\": [[[]]],"
      " \"level\": 3}";
  write(original);
  PreferenceStore store(log);
  store.open(file);
  EXPECT_EQ(store.values(),
            (std::map<std::string, int32_t, std::less<>>{{"Cash", 5}, {"level", 3}}));
  // Four keys are bad, the last because a nested array is no integer; with the line about the
  // backup that makes five.
  EXPECT_EQ(log.lines().size(), 5u) << "each bad key once, then where the original went";
  EXPECT_TRUE(logged(log, "\"caf\\xC0\"")) << "bytes that are not UTF-8 are escaped";
  EXPECT_TRUE(logged(log, "\"big\": expected a 32-bit integer"));
  for (const LogLine& line : log.lines()) EXPECT_TRUE(isValidUtf8(line.text)) << line.text;
  EXPECT_EQ(contents(file + ".corrupt"), original);
}

TEST_F(Preferences, AFileFarLargerThanAnyProgressIsMovedAsideUnread) {
  // Hundreds of MB of a flat array once took gigabytes to read, on every start.
  std::string huge = "[";
  // Gives 1 + 2 * 600000 + 2 = 1200003 bytes, just past the limit of 1 MB.
  for (int i = 0; i < 600000; ++i) huge += "1,";
  huge += "1]";
  write(huge);
  PreferenceStore store(log);
  store.open(file);
  EXPECT_TRUE(store.values().empty());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file + ".corrupt"), huge.size());
  EXPECT_TRUE(logged(log, "expected a file of at most 1 MB"));
}

TEST_F(Preferences, ABackupThatCannotBeMadeIsSaidAndTheOriginalIsNotOverwritten) {
  // The backup's name is one character too long for the folder; the store's own name is not.
  const std::string name(255 - std::string(".corrupt").size() + 1, 'p');
  // The name has 255 - 8 + 1 = 248 characters, so adding .corrupt makes 256, one more than common
  // file systems allow.
  const std::string longFile = (dir / name).string();
  const std::string original = R"({"Cash": 5, "bad": "x"})";
  std::ofstream(longFile) << original;
  PreferenceStore store(log);
  store.open(longFile);
  EXPECT_EQ(store.getInt("Cash"), 5);
  EXPECT_FALSE(logged(log, "the original is in")) << log.lines().back().text;
  EXPECT_TRUE(logged(log, "could not be moved aside")) << log.lines().back().text;
  store.setInt("Cash", 6);
  store.flush();
  // Without a backup the file is the only copy of the bad key, so the flush must leave it as it
  // was, and Cash = 6 is not stored.
  EXPECT_EQ(contents(longFile), original);
  EXPECT_FALSE(store.saveProblem().empty()) << "a run that cannot save says so";
}

}  // namespace
}  // namespace mc

#include "platform/core/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file) << text; }

  fs::path dir;
  std::string file;
  Log log;
};

TEST_F(Preferences, ValuesSurviveAReopen) {
  {
    PreferenceStore store(log);
    store.open(file);
    EXPECT_EQ(store.getInt("selected level", 4), 4);
    store.setInt("selected level", 3);
    store.setInt("Cash", -2147483647 - 1);
    store.flush();
  }
  PreferenceStore store(log);
  store.open(file);
  EXPECT_EQ(store.getInt("selected level"), 3);
  EXPECT_EQ(store.getInt("Cash"), INT32_MIN);
  EXPECT_FALSE(fs::exists(file + ".tmp")) << "the temporary file is renamed into place";
}

TEST_F(Preferences, CorruptFilesAreMovedAsideAndTheStoreStartsEmpty) {
  for (const char* bad : {"{not json", "[1, 2]", R"({"a": "text"})", R"({"a": 99999999999})"}) {
    write(bad);
    log.clear();
    PreferenceStore store(log);
    store.open(file);
    EXPECT_FALSE(store.hasKey("a")) << bad;
    EXPECT_FALSE(fs::exists(file)) << bad;
    ASSERT_TRUE(fs::exists(file + ".corrupt")) << bad;
    EXPECT_EQ(log.lines().size(), 1u) << bad;
    store.setInt("a", 1);
    EXPECT_TRUE(store.save());
    fs::remove(file + ".corrupt");
  }
}

TEST_F(Preferences, KeysThatAreNotUtf8AreRefusedWhenSet) {
  PreferenceStore store(log);
  store.open(file);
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
  EXPECT_EQ(store.getInt("k"), 1);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
}  // namespace mc

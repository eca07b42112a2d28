/*
 * Tests two separate things: a NoticeBar that makes and drops its own object in a World as its
 * text changes, and a preference store that reports a failed save through a problem text and a log
 * line. The first test drives one bar through a series of show() calls, where an empty text means
 * no object. The second never touches the bar.
 */
#include "platform/ui/notice_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/object.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

namespace mc {
namespace {

TEST(NoticeBar, ShowsItsTextOverTheScreenAndComesBackAfterItsObjectWent) {
  World world;
  NoticeBar bar;
  bar.show(world, "");
  EXPECT_EQ(bar.object(), nullptr) << "nothing made without a text";
  bar.show(world, "Progress is not being saved");
  ASSERT_NE(bar.object(), nullptr);
  const Object* strip = world.find("NoticeBar/NoticeBarStrip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getComponent<Label>()->text, "Progress is not being saved");
  bar.show(world, "");
  EXPECT_EQ(bar.object(), nullptr);
  bar.show(world, "again");
  ASSERT_NE(bar.object(), nullptr);
  // Removes the object from outside the bar, which must then build a new strip instead of writing
  // to the old one.
  world.destroy(*bar.object());
  world.frame(1.0f / 60);
  bar.show(world, "after a scene change");
  ASSERT_NE(bar.object(), nullptr);
  EXPECT_EQ(world.find("NoticeBar/NoticeBarStrip")->getComponent<Label>()->text,
            "after a scene change");
}

TEST(NoticeBar, AStoreThatCannotWriteSaysWhyOnce) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("mechcity-notice-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "blocked") << "a file where the folder should be";
  WorldSettings settings;
  // A regular file stands where a parent folder is needed, so creating the folder fails with "Not
  // a directory" even for root, whom permission bits would not stop.
  settings.dataDir = (dir / "blocked" / "data").string();
  World world(settings);
  // Known when the store opens, not first at quit.
  EXPECT_EQ(world.prefs().saveProblem(), "could not be written (Not a directory)");
  world.prefs().setInt("level", 2);
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(world.prefs().saveProblem(), "could not be written (Not a directory)");
  EXPECT_EQ(world.log().count("Preference store " + world.prefs().path() +
                              " could not be written (Not a directory): progress is not saved; "
                              "trying again at the end of every frame and at quit"),
            1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mc

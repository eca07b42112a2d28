/*
 * Calls the static Constant methods and reads back what reached the test world. The event test
 * compares the names recorded by the AnalyticsService, where a mode and a level number become part
 * of the name. The other test shows a call that leaves that list empty and goes to the log alone.
 */
#include "analytics/constant.h"

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

using ConstantTest = WorldTest;

TEST_F(ConstantTest, SendsNamedCustomEvents) {
  Constant::LogEvent("Opened");
  Constant::DesignEvent("Shop");
  Constant::MissionOrLevelStartedEventLog("Career", 3);
  Constant::MissionOrLevelFailEventLog("Free", 0);
  Constant::MissionOrLevelCompletedEventLog("Career", 12);
  std::vector<std::string> names;
  for (const AnalyticsEvent& e : AnalyticsService::of(*world).events()) names.push_back(e.name);
  // The whole list is compared, so order and exact spelling count: only the fail name has
  // "Level_Number", and level 0 still sends an event.
  EXPECT_EQ(names, (std::vector<std::string>{"Opened", "Shop", "LevelStarted_Career_Level_3",
                                             "LevelFail_Free_Level_Number_0",
                                             "LevelComplete_Career_Level_12"}));
}

TEST_F(ConstantTest, DesignEventLogOnlyWritesALine) {
  Constant::LogDesignEvent("Shop");
  EXPECT_EQ(world->log().count("event Is:: Shop"), 1);
  EXPECT_TRUE(AnalyticsService::of(*world).events().empty());
}

}  // namespace
}  // namespace mc::test

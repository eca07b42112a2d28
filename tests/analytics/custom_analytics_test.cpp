/*
 * Pins down the exact log lines that CustomAnalytics calls write, and when getConsentValue goes
 * back to the stored preference. The first test walks a table of calls, running each through a
 * fixture helper and comparing the complete list of lines, so an extra or missing line fails too.
 * The second steps one preference through several values and checks which of them are still
 * noticed. It depends on ConsentValue, a static that outlives the test world.
 */
#include "analytics/custom_analytics.h"

#include <functional>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class CustomAnalyticsTest : public WorldTest {
 protected:
  // Clearing just before the call drops lines from the world's setup and from earlier cases, so
  // the result holds what this call wrote and nothing else.
  std::vector<std::string> linesOf(const std::function<void()>& call) {
    world->log().clear();
    call();
    std::vector<std::string> out;
    for (const LogLine& l : world->log().lines()) out.push_back(l.text);
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(CustomAnalyticsTest, LevelOperationsWriteTheirLinesToTheCharacter) {
  struct Case {
    std::function<void()> call;
    Lines lines;
  } cases[] = {
      {[] { CustomAnalytics::logLevelStarted("OnTapPause", "3"); },
       {"level  OnTapPause", "Analytics: level_startedOnTapPause_3",
        "Analytics: logLevelStarted:OnTapPause:3"}},
      // Only the two-argument start keeps blanks.
      {[] { CustomAnalytics::logLevelStarted("On Tap", "3"); },
       {"level  On Tap", "Analytics: level_startedOn Tap_3",
        "Analytics: logLevelStarted:On Tap:3"}},
      {[] { CustomAnalytics::logLevelStarted("Carrier", "On Tap  x", "3"); },
       {"Analytics: level_startedOn_Tap__x_3"}},
      {[] { CustomAnalytics::logLevelFailed("Time Up", "2"); },
       {"Analytics: level_failed_Time_Up_2"}},
      {[] { CustomAnalytics::logLevelFailed("City", "Time Up", "2"); },
       {"Analytics: level_failed_Time_Up_2", "Analytics: logLevelFailed:City:Time_Up:2"}},
      {[] { CustomAnalytics::logLevelCompleted("Success Run", "4"); },
       {"Analytics: level_completed_Success_Run_4"}},
      {[] { CustomAnalytics::logLevelCompleted("City", "Success", "4"); },
       {"Analytics: level_completed_Success_4"}},
      {[] { CustomAnalytics::logNotificationOpened("Daily"); },
       {"level  Daily", "Analytics: Open_Daily"}},
      {[] { CustomAnalytics::logDesignEvent("Rate Us now"); }, {"Analytics: Rate_Us_now"}},
      {[] {
         // All four calls share one case: the expected list is empty, so a line from any of them
         // fails it.
         CustomAnalytics::GA_ProgressionEvent_Start("Carrier", "1");
         CustomAnalytics::GA_ProgressionEvent_Fail("Fail", "1");
         CustomAnalytics::GA_ProgressionEvent_Complete("Success", "1");
         CustomAnalytics::GA_DesignEvent("Pause");
       },
       {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(linesOf(cases[i].call), cases[i].lines) << "case " << i;
}

TEST_F(CustomAnalyticsTest, ConsentIsReReadWhileOneOrLessAndCachedFromTwo) {
  // -1 is below the caching limit, so a 2 left in the static earlier in this process cannot answer
  // the first read.
  CustomAnalytics::ConsentValue = -1;
  EXPECT_EQ(CustomAnalytics::getConsentValue(), 0);
  world->prefs().setInt("ConsentValue", 1);
  EXPECT_EQ(CustomAnalytics::getConsentValue(), 1);
  world->prefs().setInt("ConsentValue", 2);
  EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);
  // The stored 0 goes unnoticed, because the 2 from the read above now answers by itself.
  world->prefs().setInt("ConsentValue", 0);
  EXPECT_EQ(CustomAnalytics::getConsentValue(), 2);
  // Puts the static back so that the cached 2 does not reach a later test.
  CustomAnalytics::ConsentValue = -1;
}

}  // namespace
}  // namespace mc::test

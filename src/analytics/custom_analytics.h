#pragma once

#include <string>
#include <string_view>

namespace mc {

// The facade through which the game flow reports player actions. Progression and design events
// go nowhere yet; the level operations write "Analytics: " lines to the engine's log. Nothing
// fails towards the caller.
class CustomAnalytics {
 public:
  // Cache of the stored "ConsentValue"; -1 until first read in this process.
  static int ConsentValue;

  static int getConsentValue();

  static void logLevelStarted(std::string_view level, std::string_view levelNo);
  static void logLevelStarted(std::string_view world, std::string_view level,
                              std::string_view levelNo);
  static void logLevelFailed(std::string_view level, std::string_view levelNo);
  static void logLevelFailed(std::string_view world, std::string_view level,
                             std::string_view levelNo);
  static void logLevelCompleted(std::string_view level, std::string_view levelNo);
  static void logLevelCompleted(std::string_view world, std::string_view level,
                                std::string_view levelNo);
  static void logNotificationOpened(std::string_view level);
  static void logDesignEvent(std::string_view eventName);

  static void GA_ProgressionEvent_Start(std::string_view world, std::string_view level);
  static void GA_ProgressionEvent_Fail(std::string_view world, std::string_view level);
  static void GA_ProgressionEvent_Complete(std::string_view world, std::string_view level);
  static void GA_DesignEvent(std::string_view event);

  // Every blank becomes "_".
  static std::string underscored(std::string_view text);
};

}  // namespace mc

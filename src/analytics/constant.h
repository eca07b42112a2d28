#pragma once

#include <string_view>

namespace mc {

// Named custom events for the engine's analytics service; the game flow does not call it.
class Constant {
 public:
  static void LogEvent(std::string_view Message);
  static void DesignEvent(std::string_view str);
  static void MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber);
  static void MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber);
  static void MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber);
  // Sends nothing; only writes the log line.
  static void LogDesignEvent(std::string_view eventName);
};

}  // namespace mc

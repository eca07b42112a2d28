/*
 * Builds event names from the caller's text and passes them to the current world's analytics
 * service through one helper. Without a world the event or log line is dropped, so callers need no
 * check.
 */
#include "analytics/constant.h"

#include <string>

#include "platform/core/world.h"
#include "platform/services/analytics_service.h"

namespace mc {

namespace {

void send(const std::string& name) {
  if (World::exists()) AnalyticsService::of(World::current()).customEvent(name);
}

}  // namespace

void Constant::LogEvent(std::string_view Message) {
  send(std::string(Message));
}

void Constant::DesignEvent(std::string_view str) {
  send(std::string(str));
}

void Constant::MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber) {
  send("LevelStarted_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

// The failure name has an extra "Number" part: mode "City", level 3 gives
// "LevelFail_City_Level_Number_3", but a start gives "LevelStarted_City_Level_3".
void Constant::MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber) {
  send("LevelFail_" + std::string(GameMode) + "_Level_Number_" + std::to_string(LevelNumber));
}

void Constant::MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber) {
  send("LevelComplete_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

void Constant::LogDesignEvent(std::string_view eventName) {
  if (World::exists()) World::current().log().info("event Is:: " + std::string(eventName));
}

}  // namespace mc

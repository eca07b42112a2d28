/*
 * Turns level progress, notification and design events into text lines in the current world's log.
 * An operation passes a lambda to a guard that runs it at once; the lambda joins the text parts
 * and writes the result. Lines are dropped while no world exists. The only state kept here is the
 * cached consent value, which is read from the stored progress.
 */
#include "analytics/custom_analytics.h"

#include <exception>
#include <functional>

#include "platform/core/world.h"
#include "progress/progress_keys.h"

namespace mc {

int CustomAnalytics::ConsentValue = -1;

namespace {

void write(std::string_view line) {
  if (World::exists()) World::current().log().info(line);
}

// Forms and writes the lines; a failure becomes the error line instead of reaching the caller.
void report(const std::function<void()>& lines) {
  try {
    lines();
  } catch (const std::exception& e) {
    write(std::string("Analytics: Error in Analytics: ") + e.what());
  }
}

// The parts are views, so a temporary string passed in by a caller must last until the call
// returns; one made inside the argument list does.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

std::string CustomAnalytics::underscored(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

// A cached value of 2 or more is returned without touching the store, while -1, 0 and 1 are read
// again on each call as long as a world exists. Without a world the cached value comes back, -1 at
// first.
int CustomAnalytics::getConsentValue() {
  if (ConsentValue <= 1 && World::exists())
    ConsentValue = ProgressKeys::get(World::current(), ProgressKeys::ConsentValue);
  return ConsentValue;
}

void CustomAnalytics::logLevelStarted(std::string_view level, std::string_view levelNo) {
  // Capturing by reference works because report runs the lambda before returning. The level is
  // written as given: "Old Town" with "2" ends the second line in "level_startedOld Town_2".
  report([&] {
    write(join({"level  ", level}));
    write(join({"Analytics: level_started", level, "_", levelNo}));
    write(join({"Analytics: logLevelStarted:", level, ":", levelNo}));
  });
}

void CustomAnalytics::logLevelStarted(std::string_view, std::string_view level,
                                      std::string_view levelNo) {
  // Blanks are replaced here, unlike in the two-argument form, and the world is not written: "Old
  // Town" with "2" gives "level_startedOld_Town_2".
  report([&] { write(join({"Analytics: level_started", underscored(level), "_", levelNo})); });
}

void CustomAnalytics::logLevelFailed(std::string_view level, std::string_view levelNo) {
  report([&] { write(join({"Analytics: level_failed_", underscored(level), "_", levelNo})); });
}

void CustomAnalytics::logLevelFailed(std::string_view world, std::string_view level,
                                     std::string_view levelNo) {
  report([&] {
    const std::string name = underscored(level);
    write(join({"Analytics: level_failed_", name, "_", levelNo}));
    write(join({"Analytics: logLevelFailed:", world, ":", name, ":", levelNo}));
  });
}

void CustomAnalytics::logLevelCompleted(std::string_view level, std::string_view levelNo) {
  report([&] { write(join({"Analytics: level_completed_", underscored(level), "_", levelNo})); });
}

void CustomAnalytics::logLevelCompleted(std::string_view, std::string_view level,
                                        std::string_view levelNo) {
  // The world is dropped, so equal level names and numbers from two worlds write the same line.
  logLevelCompleted(level, levelNo);
}

void CustomAnalytics::logNotificationOpened(std::string_view level) {
  report([&] {
    const std::string name = underscored(level);
    write(join({"level  ", name}));
    write(join({"Analytics: Open_", name}));
  });
}

void CustomAnalytics::logDesignEvent(std::string_view eventName) {
  report([&] { write(join({"Analytics: ", underscored(eventName)})); });
}

void CustomAnalytics::GA_ProgressionEvent_Start(std::string_view, std::string_view) {}
void CustomAnalytics::GA_ProgressionEvent_Fail(std::string_view, std::string_view) {}
void CustomAnalytics::GA_ProgressionEvent_Complete(std::string_view, std::string_view) {}
void CustomAnalytics::GA_DesignEvent(std::string_view) {}

}  // namespace mc

#include "platform/services/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace mc {

AnalyticsService::AnalyticsService(World& world) : world_(world) {
  if (!world.settings().dataDir.empty()) path_ = world.settings().dataDir + "/analytics.jsonl";
}

AnalyticsService::~AnalyticsService() {
  if (file_) std::fclose(file_);
}

AnalyticsService& AnalyticsService::of(World& world) {
  return world.system<AnalyticsService>();
}

void AnalyticsService::customEvent(std::string_view name) {
  AnalyticsEvent& e = events_.emplace_back();
  e.name = std::string(name);
  e.frame = world_.time().frameCount;
  e.time = world_.time().unscaledTime;
  append(e);
}

void AnalyticsService::append(const AnalyticsEvent& event) {
  if (path_.empty() || failed_) return;
  if (!file_) file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    // Reported once; events stay in memory so the game goes on.
    failed_ = true;
    world_.log().warning("Analytics service: cannot append to " + path_);
    return;
  }
  nlohmann::json line = {{"event", event.name}, {"frame", event.frame}, {"time", event.time}};
  const std::string text = line.dump() + "\n";
  // Flushed per event: a crash or kill loses at most the line being written.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    failed_ = true;
    world_.log().warning("Analytics service: cannot append to " + path_);
  }
}

}  // namespace mc

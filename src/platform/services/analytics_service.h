#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"

namespace mc {

class World;

// One custom event as the service received it.
struct AnalyticsEvent {
  std::string name;
  int64_t frame = 0;
  double time = 0;  // unscaled time of the event
};

// The engine's analytics service: custom events identified by name. No network is reachable, so
// each event is kept in memory and appended as one JSON line to analytics.jsonl in the data
// directory (memory only when the world has no data directory).
class AnalyticsService : public WorldSystem {
 public:
  explicit AnalyticsService(World& world);
  ~AnalyticsService() override;
  static AnalyticsService& of(World& world);

  void customEvent(std::string_view name);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // Empty when events are kept in memory only.
  const std::string& path() const { return path_; }

 private:
  void append(const AnalyticsEvent& event);

  World& world_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace mc

/*
 * Sends custom events through AnalyticsService and checks both places they end up: analytics.jsonl
 * in the data directory, one JSON object per line, and the list returned by events(). The file
 * outlives the world that wrote it, while a file that cannot be written costs one log line and no
 * event.
 */
#include "platform/services/analytics_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace mc {
namespace {

// A file that cannot be opened gives an empty list. A line that is not valid JSON makes parse
// throw, which fails the test.
std::vector<nlohmann::json> readLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsService, AppendsOneJsonLinePerEventToTheDataDirectory) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("mechcity_analytics_service_test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Each pass builds and destroys its own world, so two lines at the end prove that the second one
  // appended to the file and did not start it afresh.
  for (int run = 0; run < 2; ++run) {
    World world(WorldSettings{"assets", dir.string(), 0, false});
    world.frame(0.5f);
    AnalyticsService::of(world).customEvent("LevelStarted_Career_Level_" + std::to_string(run));
  }
  std::vector<nlohmann::json> lines = readLines((dir / "analytics.jsonl").string());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "LevelStarted_Career_Level_0");
  EXPECT_EQ(lines[1]["event"], "LevelStarted_Career_Level_1");
  // Frame and time count from the start of each world: the second also ran a single frame of 0.5
  // s.
  EXPECT_EQ(lines[1]["frame"], 1);
  EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 0.5);
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsService, AnUnwritableFileIsReportedOnceAndEventsStayInMemory) {
  // A data folder under a plain file cannot be made, not even by root.
  const auto file = std::filesystem::temp_directory_path() /
                    ("mechcity_analytics_unwritable-" + std::to_string(::getpid()));
  std::ofstream(file).put('x');
  const std::string dataDir = (file / "mechcity").string();
  {
    World world(WorldSettings{"assets", dataDir, 0, false});
    AnalyticsService& service = AnalyticsService::of(world);
    service.customEvent("A");
    service.customEvent("B");
    EXPECT_EQ(service.events().size(), 2u);
    EXPECT_EQ(
        world.log().count("Analytics service: cannot append to " + dataDir + "/analytics.jsonl"),
        1);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace mc

// What a person sees on a first run: the hints of a headless run, and the messages of a command
// line or a script path that cannot work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "app/runner.h"

namespace mc::test {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exit;
  std::string err;  // what the runner printed to stderr
  std::string log;  // the game's log lines
};

// Runs the real game headless with a fresh data folder, without a script unless one is given.
GameRun runGame(RunnerOptions options) {
  const fs::path dir =
      fs::temp_directory_path() / ("mechcity-first-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  options.headless = true;
  options.dataDir = (dir / "data").string();
  options.logFile = (dir / "log.txt").string();
  testing::internal::CaptureStderr();
  const int exit = Runner(options).run();
  GameRun run{exit, testing::internal::GetCapturedStderr(), ""};
  std::ifstream in(dir / "log.txt");
  run.log.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove_all(dir);
  return run;
}

TEST(FirstRun, HeadlessWithoutAScriptSaysWhatWaitsAndWhatToDo) {
  RunnerOptions options;
  options.duration = 0.1f;
  const GameRun run = runGame(options);
  EXPECT_EQ(run.exit, kExitOk);
  EXPECT_NE(run.err.find("running headless; the log follows"), std::string::npos) << run.err;
  // The example must be a script of the repository, given by a path that exists.
  const std::string example = "tests/scenarios/frontend/first_run_waits_for_consent.script";
  const size_t at = run.err.find(example);
  ASSERT_NE(at, std::string::npos) << run.err;
  const size_t start = run.err.rfind(' ', at) + 1;
  EXPECT_TRUE(fs::is_regular_file(run.err.substr(start, at + example.size() - start))) << run.err;
  EXPECT_NE(run.err.find("--script"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--duration SECONDS"), std::string::npos) << run.err;
  EXPECT_NE(run.log.find("Privacy consent panel shown; waiting for Agree"), std::string::npos)
      << run.log;
}

TEST(FirstRun, ConsentPanelLineOnlyWhenThePanelShows) {
  const fs::path script =
      fs::temp_directory_path() / ("mechcity-consent-" + std::to_string(::getpid()) + ".script");
  std::ofstream(script) << "set-pref \"GDPRConsentAd\" 1\nframes 2\n";
  RunnerOptions options;
  options.script = script.string();
  const GameRun run = runGame(options);
  fs::remove(script);
  EXPECT_EQ(run.exit, kExitOk) << run.err;
  EXPECT_EQ(run.log.find("Privacy consent panel"), std::string::npos) << run.log;
  EXPECT_EQ(run.err.find("running headless"), std::string::npos) << "a script run has no hint";
}

TEST(FirstRun, MissingScriptFileIsNotFound) {
  RunnerOptions options;
  options.script = (fs::temp_directory_path() / "mechcity-no-such.script").string();
  const GameRun run = runGame(options);
  EXPECT_EQ(run.exit, kExitBadInput);
  EXPECT_NE(run.err.find(options.script + ": script file not found"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("JSON"), std::string::npos) << run.err;
}

TEST(FirstRun, DurationIsAPositiveSpanWithItsRangeInTheError) {
  const std::pair<const char*, bool> cases[] = {
      {"0", false},    {"-0", false},     {"1e300", false}, {"1000001", false},
      {"0.001", true}, {"1000000", true}, {"2.5", true},
  };
  for (auto [value, ok] : cases) {
    const char* argv[] = {"mechcity", "--duration", value};
    std::string error;
    const auto options = parseCommandLine(3, const_cast<char**>(argv), error);
    EXPECT_EQ(options.has_value(), ok) << value;
    if (!ok) {
      EXPECT_NE(error.find("above 0 and at most 1000000"), std::string::npos)
          << value << ": " << error;
    }
  }
  EXPECT_NE(usage().find("--duration SECONDS"), std::string::npos);
  EXPECT_NE(usage().find("until the game quits"), std::string::npos) << usage();
}

}  // namespace
}  // namespace mc::test

// A headless run whose progress could not be saved says so and does not end as a success.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runner.h"

namespace mc::test {
namespace {

namespace fs = std::filesystem;

struct SaveRun {
  int exit;
  std::string log;
};

SaveRun runWithData(const std::string& script, bool blocked) {
  const fs::path dir =
      fs::temp_directory_path() / ("mechcity-runner-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A file where the data folder's parent should be: nothing can be written under it.
  if (blocked) std::ofstream(dir / "blocked") << "not a folder";
  RunnerOptions options;
  options.headless = true;
  options.script = (dir / "t.script").string();
  std::ofstream(options.script) << script;
  options.dataDir = (dir / (blocked ? "blocked/data" : "data")).string();
  options.logFile = (dir / "log.txt").string();
  options.assetsDir = MECHCITY_TEST_DATA "/runner_assets";
  SaveRun run{Runner(options).run(), ""};
  std::ifstream in(dir / "log.txt");
  run.log.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove_all(dir);
  return run;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(RunnerSave, AHeadlessRunThatCouldNotSaveEndsWithItsOwnCode) {
  const std::string script = "set-pref \"level\" 3\nframes 3\n";
  const SaveRun blocked = runWithData(script, true);
  EXPECT_EQ(blocked.exit, kExitNotSaved);
  EXPECT_EQ(count(blocked.log, "could not be written (Not a directory)"), 1u) << blocked.log;
  EXPECT_EQ(runWithData(script, false).exit, kExitOk);
  // A failed expectation says more than the save does.
  EXPECT_EQ(runWithData(script + "expect pref \"level\" == 4\n", true).exit, kExitFailed);
  // So does a quit that could not save.
  EXPECT_EQ(runWithData(script + "quit\n", true).exit, kExitNotSaved);
}

}  // namespace
}  // namespace mc::test

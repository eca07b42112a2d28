// Script and command-line input the runner refuses, and the edge cases it takes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "platform/core/world.h"

namespace mc::test {
namespace {

namespace fs = std::filesystem;

struct Run {
  int exit;
  std::string log;
};

// Runs a script against the runner test scenes with a fresh data folder.
Run runScript(const std::string& text, RunnerOptions options = {}) {
  // The name depends on the process id alone, so every call in this process uses the same folder.
  // It is emptied first, so data saved by an earlier run cannot affect this one.
  const fs::path dir =
      fs::temp_directory_path() / ("mechcity-runner-input-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = (dir / "t.script").string();
  // Binary mode writes the bytes unchanged, which matters for the tests that pass a byte-order
  // mark or a NUL.
  std::ofstream(script, std::ios::binary) << text;
  options.headless = true;
  // A script already set by the caller wins, and then the text written above is not used; the
  // folder case below depends on this.
  if (options.script.empty()) options.script = script;
  options.dataDir = (dir / "data").string();
  options.logFile = (dir / "log.txt").string();
  if (options.assetsDir.empty()) options.assetsDir = MECHCITY_TEST_DATA "/runner_assets";
  // The Runner is a temporary, destroyed at the end of this statement and so before the log is
  // read.
  Run run{Runner(options).run(), ""};
  std::ifstream in(dir / "log.txt");
  run.log.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove_all(dir);
  return run;
}

TEST(RunnerInput, TimesMustBeFiniteAndSensible) {
  // The last row has a valid time: it waits for a scene that never comes and ends as failed, which
  // sets a timeout apart from a refused number.
  const std::pair<const char*, int> cases[] = {{"wait nan", kExitBadInput},
                                               {"wait inf", kExitBadInput},
                                               {"wait 1e30", kExitBadInput},
                                               {"wait -1", kExitBadInput},
                                               {"wait 0x10", kExitBadInput},
                                               {"wait-until scene Nowhere inf", kExitBadInput},
                                               {"wait-until scene Nowhere nan", kExitBadInput},
                                               {"frames 1", kExitOk},
                                               {"wait-until scene Nowhere 0.05", kExitFailed}};
  for (auto [command, exit] : cases)
    EXPECT_EQ(runScript(std::string(command) + "\n").exit, exit) << command;
}

TEST(RunnerInput, WaitZeroRunsOneFrame) {
  const fs::path script =
      fs::temp_directory_path() / ("mechcity-wait0-" + std::to_string(::getpid()));
  std::ofstream(script) << "frames 1\nmark\nwait 0\nmark\nwait 0.001\nmark\n";
  RunnerOptions options;
  options.headless = true;
  options.script = script.string();
  options.dataDir = "";
  options.assetsDir = MECHCITY_TEST_DATA "/runner_assets";
  Runner runner(options);
  std::vector<int64_t> frames;
  // The command notes the frame count each time the script reaches a mark. It must be added before
  // run(), and the captured references stay valid because both locals outlive the run.
  runner.addCommand("mark", [&](const ScriptCommand&) {
    frames.push_back(runner.world().time().frameCount);
    return kExitOk;
  });
  EXPECT_EQ(runner.run(), kExitOk);
  fs::remove(script);
  // Stops here if a mark is missing, since the lines below index all three entries. With the first
  // mark at frame n, the others must be at n+1 and n+2: a wait of 0 takes one frame, just as 0.001
  // does.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1);
}

TEST(RunnerInput, ScriptFilesAreCheckedAsText) {
  // The literal is split because a hex escape takes in every hex digit after it, and the "f" of
  // "frames" is one.
  EXPECT_EQ(runScript("\xEF\xBB\xBF"
                      "frames 1\n")
                .exit,
            kExitOk)
      << "a byte-order mark is skipped";
  // The explicit length keeps the NUL and what follows: 9 bytes for the first line, then 4 + 1 + 3
  // make 17. Without it the string would end at "wait".
  EXPECT_EQ(runScript(std::string("frames 1\nwait\0 1\n", 17)).exit, kExitBadInput);
  RunnerOptions folder;
  folder.script = fs::temp_directory_path().string();
  EXPECT_EQ(runScript("", folder).exit, kExitBadInput) << "a folder is no script";
}

TEST(RunnerInput, CommandLineRefusesNumbersThatDoNotFit) {
  const std::vector<std::vector<const char*>> bad = {
      {"--duration", "nan"}, {"--duration", "inf"}, {"--duration", "-1"}, {"--fps", "0"}};
  for (const auto& args : bad) {
    std::vector<char*> argv{const_cast<char*>("mechcity")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    std::string error;
    EXPECT_FALSE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), error)) << args[1];
  }
  RunnerOptions narrowed;
  // This is 2^32 + 2, which becomes 2 if cut to 32 bits, so it has to be refused and not taken for
  // a valid small index.
  narrowed.scene = "4294967298";
  EXPECT_EQ(runScript("frames 1\n", narrowed).exit, kExitBadInput) << "not build index 2";
}

}  // namespace
}  // namespace mc::test

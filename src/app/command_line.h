#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mc {

// The longest --duration, the same span as a script's times (about 11.5 days of frame time).
constexpr double kMaxDurationSeconds = 1e6;

struct RunnerOptions {
  bool headless = false;
  bool window = false;         // a window even with a script (a visible demo run)
  std::string headlessReason;  // why a run meant for a window is headless (no display)
  std::string scene;           // name or build index; empty: build index 0
  std::string script;
  int fps = 60;
  uint64_t seed = 0;
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  float duration = 0;  // seconds of frame time; 0 (the option left out): until the game quits
  std::string ads;     // ad network behaviour, see docs/SCRIPTS.md
  bool help = false;
};

// Parses the command line; on a bad argument returns nothing and sets `error`.
std::optional<RunnerOptions> parseCommandLine(int argc, char** argv, std::string& error);
std::string usage();
// $XDG_DATA_HOME/mechcity, or ~/.local/share/mechcity.
std::string defaultDataDir();

}  // namespace mc

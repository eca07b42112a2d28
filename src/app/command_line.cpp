/*
 * Turns the argument list into runner options in one pass from left to right, with a repeated
 * option overwriting its earlier value. The first bad argument ends the pass with an error text
 * and no options. Checks that involve several options, and the default data directory, wait until
 * the pass is over.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

namespace mc {

namespace {

// The whole text must be the number: "60" passes, while "60x", " 60", "+60", an empty text or a
// value too large for long long fail.
bool toInt(const std::string& text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string usage() {
  return "usage: mechcity [--headless|--window] [--scene NAME|INDEX] [--script FILE] [--fps N]\n"
         "                [--seed N] [--data-dir DIR] [--assets DIR] [--log FILE] [--duration "
         "SECONDS]\n"
         "                [--ads RULES]\n"
         "--duration SECONDS stops the run after that much frame time (above 0, at most "
         "1000000);\nwithout it the run lasts until the game quits. Every option and the script "
         "format:\ndocs/SCRIPTS.md\n";
}

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the path would start at the root
  // as "/mechcity".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/mechcity";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/mechcity";
  // With neither variable usable, the directory is relative to wherever the program was started.
  return ".mechcity";
}

// One flat branch per option of docs/SCRIPTS.md, each checking its own value.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::optional<RunnerOptions> parseCommandLine(int argc, char** argv, std::string& error) {
  RunnerOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands and moves i past it, so the loop does not read it as an
    // option. A leading "--" is not special: "--scene --window" sets the scene to "--window".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    // The help flag does not end parsing, so a bad argument after it still fails.
    if (arg == "--headless")
      o.headless = true;
    else if (arg == "--window")
      o.window = true;
    else if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (arg == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (arg == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (arg == "--ads") {
      if (!value(o.ads)) return std::nullopt;
    } else if (arg == "--fps") {
      if (!value(v)) return std::nullopt;
      // The comma expression sets the error first and then yields nullopt as the returned value.
      if (!toInt(v, n) || n < 1 || n > 1000) return error = "--fps expects 1 to 1000", std::nullopt;
      o.fps = static_cast<int>(n);
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!toInt(v, n) || n < 0) return error = "--seed expects a whole number", std::nullopt;
      o.seed = static_cast<uint64_t>(n);
    } else if (arg == "--duration") {
      if (!value(v)) return std::nullopt;
      // Decimal seconds within the span a script's times may have. Leaving the option out runs
      // until the game quits; 0 asks for no time at all, which is no run a person means.
      double seconds = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
      // Written as !(seconds > 0) so that "nan", which from_chars accepts, is refused too; a plain
      // seconds <= 0 would let it through. "inf" fails the upper limit.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(seconds > 0) ||
          seconds > kMaxDurationSeconds)
        return error =
                   "--duration expects seconds above 0 and at most 1000000 (leave it out to "
                   "run until the game quits)",
               std::nullopt;
      o.duration = static_cast<float>(seconds);
    } else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (o.headless && o.window)
    return error = "--headless and --window exclude each other", std::nullopt;
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  return o;
}

}  // namespace mc

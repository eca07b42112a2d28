#include <cstdio>

#include "app/command_line.h"
#include "app/desktop.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = mc::parseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "mechcity: %s\n%s", error.c_str(), mc::usage().c_str());
    return mc::kExitBadInput;
  }
  if (options->help) {
    std::printf("%s", mc::usage().c_str());
    return 0;
  }
  // A script runs headless unless --window asks to watch it; without a display every run is
  // headless. --headless never touches the window system.
  const bool wantWindow = options->window || (!options->headless && options->script.empty());
  std::unique_ptr<mc::FrameDevice> device;
  if (wantWindow) {
    if (int code = mc::openDesktopFor(*options, device); code != mc::kExitOk) return code;
  }
  mc::Runner runner(*options);
  mc::registerDisplayCommands(runner);
  if (device) runner.setDevice(std::move(device));
  return runner.run();
}

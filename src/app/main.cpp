#include <cstdio>

#include "app/command_line.h"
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
  // Without a window backend every run is headless.
  options->headless = true;
  return mc::Runner(std::move(*options)).run();
}

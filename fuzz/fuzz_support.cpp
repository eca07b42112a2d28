/*
 * Gives fuzz targets a temporary folder for their process and writes inputs into it; the first
 * call of scratch() creates the folder and registers its removal.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mc::fuzz {

namespace fs = std::filesystem;

const std::string& scratch() {
  // Never destroyed: the clean-up at exit runs after function-local statics are gone.
  static const std::string& dir = *new std::string([] {
    // The process id keeps fuzzers running side by side out of each other's files.
    const fs::path p = fs::temp_directory_path() / ("mechcity-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    std::atexit([] {
      // With an error code, a failed removal does not throw during exit.
      std::error_code ec;
      fs::remove_all(scratch(), ec);
    });
    return p.string();
  }());
  return dir;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
  const fs::path path = fs::path(scratch()) / name;
  // The name may hold folders, as in "prefs/prefs.json".
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

}  // namespace mc::fuzz

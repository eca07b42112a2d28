// A scene file from the input, loaded with the game's templates and animators, then three frames.
#include <filesystem>

#include "fuzz_support.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace {

namespace fs = std::filesystem;

// An assets folder whose build list has one scene, Fuzz; the rest is the game's.
std::string assets() {
  static const std::string dir = [] {
    const fs::path root = fs::path(mc::fuzz::scratch()) / "assets";
    fs::create_directories(root / "scenes");
    for (const auto& entry : fs::directory_iterator(MECHCITY_ASSETS))
      if (entry.is_directory() && entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    const char list[] = R"({"scenes": ["Fuzz"]})";
    mc::fuzz::writeInput("assets/build.json", reinterpret_cast<const uint8_t*>(list),
                         sizeof list - 1);
    return root.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = assets();
  mc::fuzz::writeInput("assets/scenes/Fuzz.json", data, size);
  mc::World world(mc::WorldSettings{dir, "", 0, false});
  if (!world.scenes().readBuildList()) return 0;
  if (!world.scenes().loadNow(0)) return 0;
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  return 0;
}

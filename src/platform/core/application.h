#pragma once

#include <string>
#include <string_view>

namespace mc {

class World;

// The running program: quit requests, the platform name and opening web addresses.
class Application {
 public:
  explicit Application(World& world) : world_(world) {}

  // The runner ends the loop after the current frame; quit moments run, the store is saved.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // "LinuxPlayer" on the desktop; games compare it to pick platform-specific steps.
  std::string platform() const { return platform_; }
  void setPlatform(std::string platform) { platform_ = std::move(platform); }

  // Opens an http or https address with the system's opener (no shell); headless runs only log.
  // False for any other address.
  bool openUrl(std::string_view url);
  bool headless = true;

 private:
  World& world_;
  bool quitRequested_ = false;
  std::string platform_ = "LinuxPlayer";
};

}  // namespace mc

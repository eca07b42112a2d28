#pragma once

#include "platform/core/world_system.h"

namespace mc {

class World;

// The keys the engine keeps on every screen: F1 opens or closes the options overlay and F11
// flips fullscreen in the settings (the window follows them). They are read as any other key
// after the input sample, so a script's `key F1` does what the keyboard does.
class SettingsKeys : public WorldSystem {
 public:
  explicit SettingsKeys(World& world) : world_(world) {}
  static SettingsKeys& of(World& world);
  int priority() const override { return -70; }  // after Input and the UI pointer events
  void sampleInput() override;

  static void toggleOptions(World& world);
  static void toggleFullscreen(World& world);

 private:
  World& world_;
};

}  // namespace mc

#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/world_system.h"
#include "platform/input/key.h"

namespace mc {

class World;

// The player's options, apart from the game's progress: loudness, display and the keys that
// stand in for the on-screen buttons.
struct GameSettings {
  float masterVolume = 1, musicVolume = 0.8f, effectsVolume = 1;  // 0 to 1
  bool fullscreen = false, vsync = true, shadows = true;
  std::map<std::string, Key, std::less<>> keys;  // touch kit button name: its key

  nlohmann::json toJson() const;
  // Every key optional; false (and `error`) on a value of the wrong kind.
  static bool fromJson(const nlohmann::json& j, GameSettings& out, std::string& error);
  bool operator==(const GameSettings&) const = default;
};

// The settings of the run, read from <data>/settings.json when the store is first used (a
// corrupt file is logged and replaced by the defaults) and written atomically on every change.
// Applying them sets the volumes, the shadows and the key bindings, and hands the display
// options to whoever shows the game.
class SettingsStore : public WorldSystem {
 public:
  explicit SettingsStore(World& world);
  static SettingsStore& of(World& world);

  const GameSettings& get() const { return settings_; }
  void set(GameSettings settings);
  // Pushes the settings into the engine (volumes, shadows, bindings, display hook).
  void apply();
  std::string path() const;

  // Set by the display device: fullscreen and vsync changes go there.
  std::function<void(const GameSettings&)> onDisplayChange;

 private:
  void save();

  World& world_;
  GameSettings settings_;
};

}  // namespace mc

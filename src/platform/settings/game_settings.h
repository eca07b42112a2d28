#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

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
  // Reads every field of the object `j` it can into `out` (every one optional); each field of the
  // wrong kind is left as it was and named in `dropped` ("musicVolume: expected a number").
  static void fromJson(const nlohmann::json& j, GameSettings& out,
                       std::vector<std::string>& dropped);
  // Whether a key may stand in for a button: the back key (Escape) stays the game's. The
  // options overlay and the settings file follow this one rule.
  static bool canBind(Key key);
  bool operator==(const GameSettings&) const = default;
};

// The settings of the run, read from <data>/settings.json when the store is first used and
// written atomically on every change. The file is read as the preference store reads its own (a
// regular file of a bounded size); each field that cannot be used is logged and left at its
// default, the others kept, and the file as read is moved aside to settings.json.corrupt before
// the cleaned settings replace it (a file that is no JSON object at all: every default).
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

  static constexpr int kBackups = 5;

  // Set by the display device: fullscreen and vsync changes go there.
  std::function<void(const GameSettings&)> onDisplayChange;

 private:
  void read(const std::string& file);
  void save();

  World& world_;
  GameSettings settings_;
  // False while the file could not be read and could not be moved aside either: writing would
  // destroy the only copy.
  bool writable_ = true;
};

}  // namespace mc

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mc {

class World;

// Every key of the preference store that the game reads or writes; all hold 32-bit integers
// read with default 0.
struct ProgressKeys {
  static constexpr std::string_view SelectedLevel = "selected level";
  static constexpr std::string_view LevelLocked = "LevelLocked";
  static constexpr std::string_view LevelOpen = "LevelOpen";
  static constexpr std::string_view InventoryStoredToLoad = "InventoryStoredToLoad";
  static constexpr std::string_view GDPRConsentAd = "GDPRConsentAd";
  static constexpr std::string_view ConsentValue = "ConsentValue";
  static constexpr std::string_view Cash = "Cash";

  static int32_t get(World& world, std::string_view key);
  static void set(World& world, std::string_view key, int32_t value);
  // Stores `value` only when the stored one is lower, so the key never decreases.
  static void raise(World& world, std::string_view key, int32_t value);
  // The level number of analytics reports: "selected level" as decimal text, read now.
  static std::string levelNumber(World& world);
};

}  // namespace mc

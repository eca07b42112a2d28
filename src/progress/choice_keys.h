#pragma once

#include <cstdint>
#include <string_view>

namespace mc {

class World;

// The menu's choices of the player's form, the robot's colours and the city's light. Each key
// holds the index of the chosen entry in its list; 0, the first entry, is the default.
struct ChoiceKeys {
  static constexpr std::string_view Player = "SelectedPlayer";
  static constexpr std::string_view Colors = "SelectedColors";
  static constexpr std::string_view Environment = "SelectedEnvironment";

  // The stored choice when it names one of `count` entries. Otherwise (never stored, dropped
  // from the store as malformed, negative or past the list) the default 0, with a log line when
  // a value was there; the other choices are not touched.
  static int32_t read(World& world, std::string_view key, int32_t count);
  static void write(World& world, std::string_view key, int32_t value);
};

}  // namespace mc

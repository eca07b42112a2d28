/*
 * Keeps the menu's choices in the preference store and checks them when they are read: write
 * stores any number, read returns only one that fits the list.
 */
#include "progress/choice_keys.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"

namespace mc {

int32_t ChoiceKeys::read(World& world, std::string_view key, int32_t count) {
  const int32_t value = world.prefs().getInt(key, 0);
  if (value >= 0 && value < count) return value;
  // A 0 gets here only when count is 0 or less.
  if (value != 0)
    world.log().warning(std::string(key) + ": " + std::to_string(value) + " is not one of the " +
                        std::to_string(count) + " choices; the first is used");
  return 0;
}

void ChoiceKeys::write(World& world, std::string_view key, int32_t value) {
  world.prefs().setInt(key, value);
}

}  // namespace mc

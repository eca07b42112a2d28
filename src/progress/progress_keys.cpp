/*
 * Reads and writes progress numbers in the world's preference store.
 */
#include "progress/progress_keys.h"

#include "platform/core/preference_store.h"
#include "platform/core/world.h"

namespace mc {

int32_t ProgressKeys::get(World& world, std::string_view key) {
  return world.prefs().getInt(key, 0);
}

void ProgressKeys::set(World& world, std::string_view key, int32_t value) {
  world.prefs().setInt(key, value);
}

void ProgressKeys::raise(World& world, std::string_view key, int32_t value) {
  // With 5 stored, 3 changes nothing and 7 replaces it. A missing key counts as 0, so a negative
  // value is not stored.
  if (get(world, key) < value) set(world, key, value);
}

std::string ProgressKeys::levelNumber(World& world) {
  return std::to_string(get(world, SelectedLevel));
}

}  // namespace mc

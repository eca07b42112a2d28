/*
 * Maps Key values to their text names and back through one table that the enum value indexes
 * directly.
 */
#include "platform/input/key.h"

#include <array>

namespace mc {

namespace {

// The order must match enum Key: Key::A is 1 and kNames[1] is "A". A list that is too short still
// compiles and leaves empty names at its end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "0",
    "1",           "2",
    "3",           "4",
    "5",           "6",
    "7",           "8",
    "9",           "Escape",
    "Space",       "Return",
    "Tab",         "Backspace",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F11"};

}  // namespace

// Starts at 1, so "None" gives no key. The match is exact, case included.
std::optional<Key> keyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

// The key must be below Key::Count, as the index is not range-checked.
std::string_view keyName(Key key) {
  return kNames[static_cast<size_t>(key)];
}

}  // namespace mc

#pragma once

#include <optional>
#include <string_view>

namespace mc {

// Keys the game reads. Escape doubles as the device's back key.
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,   // the options overlay
  F11,  // fullscreen
  Count
};

// "Escape", "A", "Space", "LeftAlt", "UpArrow", "1" ...; empty for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace mc

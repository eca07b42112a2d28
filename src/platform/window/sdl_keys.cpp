/*
 * Translates SDL key codes into the game's own Key values. Letters and digits go by offset, the
 * rest through a switch, and a code without a case becomes Key::None.
 */
#include "platform/window/sdl_keys.h"

namespace mc {

Key keyFromSdl(SDL_Keycode key) {
  // SDL numbers its letters consecutively, so Key::A to Key::Z must stay consecutive too: SDLK_c
  // is 2 past SDLK_a and gives Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    // Main and keypad Enter merge here, so readers of Key cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::None;
  }
}

}  // namespace mc

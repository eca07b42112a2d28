#pragma once

#include <SDL.h>

#include "platform/input/key.h"

namespace mc {

// The game's key for an SDL key; Key::None for keys the game does not read.
Key keyFromSdl(SDL_Keycode key);

}  // namespace mc

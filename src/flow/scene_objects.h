#pragma once

#include "platform/core/set_shown.h"

namespace mc {

class World;

// The main camera's audio source, if the object tagged "MainCamera" carries one.
void stopMainCameraAudio(World& world);
void playMainCameraAudio(World& world);

}  // namespace mc

#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace mc {

class World;

// Shows or hides a scene object of the flow; an unset reference (an optional control group)
// is left alone.
inline void setShown(const Ref<Object>& object, bool shown) {
  if (object) object->setActive(shown);
}

// The main camera's audio source, if the object tagged "MainCamera" carries one.
void stopMainCameraAudio(World& world);
void playMainCameraAudio(World& world);

}  // namespace mc

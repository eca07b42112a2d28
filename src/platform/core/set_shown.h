#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace mc {

// Shows or hides an object; an unset reference (an optional part of a screen) is left alone.
inline void setShown(const Ref<Object>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace mc

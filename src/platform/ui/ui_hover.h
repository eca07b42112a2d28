#pragma once

#include "platform/core/ref.h"
#include "platform/core/world_system.h"

namespace mc {

class Object;
class World;

// The UI object under the pointer, as the display device last picked it; the drawn buttons use
// it for their hover look. Headless runs leave it empty.
class UiHover : public WorldSystem {
 public:
  explicit UiHover(World&) {}
  static UiHover& of(World& world);

  Ref<Object> hovered;
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"

namespace mc {

class NavigationWorld;

// Where the player's eye is in the crowd: agents within `fullRadius` metres of the first enabled
// focus avoid each other with the crowd's full sampling; farther ones, while in the main
// camera's view and within `reducedRadius`, with a coarse one; the rest, unseen or far, do not
// avoid at all (they are still kept apart where they touch). Without a focus every agent avoids
// fully.
class NavFocus : public Component {
  MC_COMPONENT(NavFocus)
 public:
  float fullRadius = 60;
  float reducedRadius = 120;

  void onEnable();
  void onDisable();
  void onDestroy();

 private:
  friend class NavigationWorld;
  NavigationWorld* nav_ = nullptr;
};

}  // namespace mc

#pragma once

#include <functional>
#include <vector>

#include "platform/navigation/nav_box.h"

namespace mc {

class World;

// Process-wide sources of navigation input geometry (the physics layer feeds its static boxes).
class NavGeometry {
 public:
  using Provider = std::function<void(World&, std::vector<NavBox>&)>;

  // Returns an id for removeProvider; providers run in the order they were added.
  static int addProvider(Provider provider);
  static void removeProvider(int id);
  // Appends the boxes of every provider.
  static void collect(World& world, std::vector<NavBox>& out);
};

}  // namespace mc

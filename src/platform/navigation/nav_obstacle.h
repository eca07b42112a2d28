#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace mc {

class NavigationWorld;

// Holds a place in the crowd that agents steer round and stop beside, without ever moving its
// object: it stands where the object is and follows it when something else moves it.
class NavObstacle : public Component {
  MC_COMPONENT(NavObstacle)
 public:
  float radius = 0.5f;
  float height = 2;

  void onEnable();
  void onDisable();
  void onDestroy();

  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

 private:
  friend class NavigationWorld;
  NavigationWorld* nav_ = nullptr;
  int crowdIndex_ = -1;
  Vector3 placedFor_;  // the object's position when it was put on the mesh
  Vector3 surface_;    // where it stands on the mesh
  uint64_t poly_ = 0;
};

}  // namespace mc

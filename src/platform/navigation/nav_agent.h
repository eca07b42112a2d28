#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace mc {

class NavigationWorld;

// Moves its object over the navigation mesh towards a destination, in the crowd of all agents.
// The object follows the agent in the animation moment; disabled agents leave the crowd.
class NavAgent : public Component {
  MC_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second the object turns toward its velocity
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;  // height of the object's pivot above the mesh surface
  bool isStopped = false;

  void onEnable();
  void onDisable();
  void onDestroy();

  // False when the agent is off the mesh or no mesh point lies near the target.
  bool setDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void resetPath();
  // Puts the agent at the mesh point nearest `position`; a destination set before is kept.
  bool warp(Vector3 position);

  Vector3 velocity() const { return velocity_; }
  // Along the path; infinity while the path is being searched.
  float remainingDistance() const { return remainingDistance_; }
  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

 private:
  friend class NavigationWorld;
  NavigationWorld* nav_ = nullptr;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool destinationDirty_ = false;  // set but not yet handed to the crowd
  bool offMeshWarned_ = false;
  Vector3 destination_;
  Vector3 destinationOnMesh_;
  uint64_t destinationPoly_ = 0;
  float sinceSearch_ = 0;  // seconds since this agent's last full path search
  Vector3 velocity_;
  float remainingDistance_ = 0;
  bool remainingExact_ = false;         // the path's end is among the corners that were measured
  bool resting_ = false;                // arrived: held at restPosition_ with zero velocity
  Vector3 restPosition_;                // on the mesh surface
  float restRemaining_ = 0;             // the path length when it came to rest
  float slowFor_ = 0;                   // seconds below the rest speed with the path's end in sight
  float nearestRemaining_ = kInfinity;  // near its stopping distance: the least path length
  float stuckFor_ = 0;                  // seconds since it last got nearer than that
  bool heldOff_ = false;                // at the edge of an obstacle standing on its destination
  bool restHeldOff_ = false;            // rests because of that, until the obstacle goes
  uint8_t avoidance_ = 0;               // NavigationWorld::Avoidance, set every update
};

}  // namespace mc

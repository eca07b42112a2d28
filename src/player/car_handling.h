#pragma once

namespace mc {

class Object;
class RigidBody;

// What the hand and the foot do alike to a car they take hold of or send flying.
namespace car_handling {

// The fastest a thrown or kicked car leaves, in m/s: above the 64 m/s of a throw, far below the
// 2,000 m/s that a kick's push gives a car of 1.5 t.
inline constexpr float kMaxLaunchSpeed = 70;

// A car about to be pushed: its flight is swept, so it stops at walls instead of passing
// through them between two steps, and it never moves faster than kMaxLaunchSpeed.
void prepareLaunch(RigidBody& body);
// A car the robot takes is no longer steered over the navigation mesh: the agent would move
// it back to its path every frame.
void leaveNavigation(Object& car);

}  // namespace car_handling
}  // namespace mc

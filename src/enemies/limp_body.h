#pragma once

#include <cstdint>

namespace mc {

class NavAgent;
class Object;

// A dead enemy goes limp: its object moves to `layer`, its body falls freely (mass 1, gravity
// on, not kinematic), its navigation agent is destroyed, and the object is gone 3 s later.
void goLimp(Object& body, int32_t layer, NavAgent* agent);

}  // namespace mc

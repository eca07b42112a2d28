#pragma once

#include <string>

namespace mc {

class Component;
class LoadContext;
class Object;

// What the robot's and the dragon's components share about the object they sit on.
namespace robot_parts {

// Reports the animator, rigid body (and capsule) that the locomotion looks up on its object.
void requireBody(const Component& c, LoadContext& ctx, const std::string& path, bool capsule);
// The death switches off the weapon selector and the context controls the object carries.
void disableWeaponsAndControls(Object& object);

}  // namespace robot_parts
}  // namespace mc

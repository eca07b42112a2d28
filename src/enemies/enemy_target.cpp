#include "enemies/enemy_target.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// The player's classes, found once by name.
const TypeInfo* playerType(const char* name) {
  return TypeRegistry::instance().find(name);
}

// A component of the class named `type` on `o`, or null.
Component* bodyOf(const Object& o, const char* type) {
  const TypeInfo* t = playerType(type);
  return t ? o.getComponent(*t) : nullptr;
}

bool isDead(Component* body) {
  const FieldInfo* f = body->type().field("dead");
  return f && f->format(body) == "true";
}

}  // namespace

bool isFitTarget(const Object* target) {
  if (!target || !target->activeInHierarchy()) return false;
  Component* robot = bodyOf(*target, "MyThirdPersonCharacter");
  if (robot && isDead(robot)) return false;
  Component* dragon = bodyOf(*target, "DragonController");
  if (dragon && isDead(dragon)) return false;
  return robot || dragon;
}

Vector3 aimPoint(const Object& target, Vector3 offset) {
  const Vector3 p = target.transform().position();
  return bodyOf(target, "DragonController") ? p : p + offset;
}

}  // namespace mc

#include "enemies/enemy_target.h"

#include "platform/core/object.h"
#include "platform/core/type_info.h"
#include "player/my_third_person_character.h"

namespace mc {

namespace {

// The dragon's class by the name it registers, found once.
Component* dragonOf(const Object& o) {
  static const TypeInfo* const dragon = TypeRegistry::instance().find("DragonController");
  return dragon ? o.getComponent(*dragon) : nullptr;
}

bool isDead(Component* dragon) {
  const FieldInfo* f = dragon->type().field("dead");
  return f && f->format(dragon) == "true";
}

}  // namespace

bool isFitTarget(const Object* target) {
  if (!target || !target->activeInHierarchy()) return false;
  auto* robot = target->getComponent<MyThirdPersonCharacter>();
  if (robot && robot->dead) return false;
  Component* dragon = dragonOf(*target);
  if (dragon && isDead(dragon)) return false;
  return robot || dragon;
}

Vector3 aimPoint(const Object& target, Vector3 offset) {
  const Vector3 p = target.transform().position();
  return dragonOf(target) ? p : p + offset;
}

}  // namespace mc

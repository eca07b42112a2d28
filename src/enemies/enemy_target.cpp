#include "enemies/enemy_target.h"

#include "platform/core/object.h"
#include "player/dragon_controller.h"
#include "player/my_third_person_character.h"

namespace mc {

bool isFitTarget(const Object* target) {
  if (!target || !target->activeInHierarchy()) return false;
  auto* robot = target->getComponent<MyThirdPersonCharacter>();
  if (robot && robot->dead) return false;
  auto* dragon = target->getComponent<DragonController>();
  if (dragon && dragon->dead) return false;
  return robot || dragon;
}

Vector3 aimPoint(const Object& target, Vector3 offset) {
  const Vector3 p = target.transform().position();
  return target.getComponent<DragonController>() ? p : p + offset;
}

}  // namespace mc

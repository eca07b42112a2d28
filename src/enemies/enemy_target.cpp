/*
 * Tells enemy code whether a target may be fired at and where to aim, judged by the player body
 * components on the object.
 */
#include "enemies/enemy_target.h"

#include "platform/core/object.h"
#include "player/dragon_controller.h"
#include "player/my_third_person_character.h"

namespace mc {

bool isFitTarget(const Object* target) {
  if (!target || !target->activeInHierarchy()) return false;
  // One walk over the components finds the first of each body, as getComponent would.
  const MyThirdPersonCharacter* robot = nullptr;
  const DragonController* dragon = nullptr;
  for (const auto& c : target->components()) {
    // A body component that is being destroyed no longer makes its object a target.
    if (c->destroying()) continue;
    if (!robot) robot = dynamic_cast<const MyThirdPersonCharacter*>(c.get());
    if (!dragon) dragon = dynamic_cast<const DragonController*>(c.get());
    if (robot && dragon) break;
  }
  // If an object carries both bodies, either one's dead flag rules it out.
  if (robot && robot->dead) return false;
  if (dragon && dragon->dead) return false;
  return robot || dragon;
}

Vector3 aimPoint(const Object& target, Vector3 offset) {
  const Vector3 p = target.transform().position();
  return target.getComponent<DragonController>() ? p : p + offset;
}

}  // namespace mc

/*
 * Forwards a bound SetActive call to the object that carries the component.
 */
#include "platform/ui/object_switch.h"

#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(ObjectSwitch) {
  t.method("SetActive", &ObjectSwitch::SetActive);
}

void ObjectSwitch::SetActive(bool active) {
  object().setActive(active);
}

}  // namespace mc

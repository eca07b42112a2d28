/*
 * Exposes the button to scene data and drops clicks while it is disabled or not interactable.
 */
#include "platform/ui/button.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(Button) {
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

void Button::onPointerClick() {
  if (interactable && isActiveAndEnabled()) invokeAll(onClick);
}

}  // namespace mc

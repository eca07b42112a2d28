/*
 * Schedules its object's destruction once, from start, with `seconds` as the delay.
 */
#include "player/destroy_after.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(DestroyAfter) {
  t.field("seconds", &DestroyAfter::seconds);
}

void DestroyAfter::start() {
  world().destroy(object(), seconds);
}

}  // namespace mc

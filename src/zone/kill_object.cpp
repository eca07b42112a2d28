/*
 * Destroys its object in the first update where more than `lifespan` seconds of fixed time have
 * passed since awake.
 */
#include "zone/kill_object.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc::zone {

MC_REFLECT(killObject) {
  t.field("lifespan", &killObject::lifespan);
}

void killObject::awake() {
  startTime_ = time().fixedTime;
}

void killObject::update() {
  if (time().fixedTime > startTime_ + lifespan) world().destroy(object());
}

}  // namespace mc::zone

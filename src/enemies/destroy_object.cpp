/*
 * Hands its object and lifeTime to the world's delayed destroy at start, and reports a negative
 * lifeTime as a load error; 0 is accepted.
 */
#include "enemies/destroy_object.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(DestroyObject) {
  t.field("lifeTime", &DestroyObject::lifeTime);
}

void DestroyObject::start() {
  world().destroy(object(), lifeTime);
}

void DestroyObject::onValidate(LoadContext& ctx, const std::string& path) const {
  if (lifeTime < 0) ctx.error(path + ".lifeTime", "expected a time of 0 or more");
}

}  // namespace mc

#include "player/follow_tagged.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(FollowTagged) {
  t.field("tag", &FollowTagged::tag).field("offset", &FollowTagged::offset);
}

void FollowTagged::lateUpdate() {
  // Looked up again only when the target is gone (a form change replaces the player).
  if (!target_) target_ = world().findWithTag(tag);
  if (target_) transform().setPosition(target_->transform().position() + offset);
}

}  // namespace mc

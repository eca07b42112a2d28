#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {

// Keeps its object at the first object tagged `tag` (plus `offset`) after every frame's steps:
// an effect copy made where its template is placed still shows on the player.
class FollowTagged : public Component {
  MC_COMPONENT(FollowTagged)
 public:
  std::string tag = "Player";
  Vector3 offset;

  void lateUpdate();

 private:
  Ref<Object> target_;
};

}  // namespace mc

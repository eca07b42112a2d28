#pragma once

#include <string>

#include "platform/core/component.h"

namespace mc {

class LoadContext;

// Removes its object `lifeTime` seconds of scaled time after its first frame.
class DestroyObject : public Component {
  MC_COMPONENT(DestroyObject)
 public:
  float lifeTime = 0;

  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

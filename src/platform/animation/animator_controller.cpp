#include "platform/animation/animator_controller.h"

#include "platform/animation/state_hook.h"

namespace mc {

int LayerDef::stateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameter(std::string_view parameterName) const {
  auto it = parameterIndex.find(parameterName);
  return it == parameterIndex.end() ? -1 : it->second;
}

}  // namespace mc

#include "platform/animation/animator_controller.h"

#include "platform/animation/state_hook.h"

namespace mc {

float DrivenValue::of(float x) const {
  if (curve.empty()) return x * scale;
  if (x <= curve.front().first) return curve.front().second;
  for (size_t i = 1; i < curve.size(); ++i) {
    const auto [x1, y1] = curve[i];
    if (x > x1) continue;
    const auto [x0, y0] = curve[i - 1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
  }
  return curve.back().second;
}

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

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

void AnimatorController::addParameter(ParameterDef p) {
  const int index = static_cast<int>(parameters.size());
  const int id = AnimatorParameterId::of(p.name).value;
  if (id >= static_cast<int>(parameterById.size())) parameterById.resize(id + 1, -1);
  parameterById[id] = index;
  parameterIndex[p.name] = index;
  parameters.push_back(std::move(p));
}

int AnimatorController::parameter(std::string_view parameterName) const {
  auto it = parameterIndex.find(parameterName);
  return it == parameterIndex.end() ? -1 : it->second;
}

}  // namespace mc

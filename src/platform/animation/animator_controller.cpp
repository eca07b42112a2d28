/*
 * Evaluates controller data: parameter values become driven root-motion values and clip blend
 * weights, and names become indices. Other data stores those indices, so parts and parameters are
 * appended and keep their positions.
 */
#include "platform/animation/animator_controller.h"

#include "platform/animation/state_hook.h"

namespace mc {

// The constant is not used here. An x that reaches the interpolation is above x0 and at most x1,
// so the divisor is positive: points (2, 1) and (4, 5) turn 3 into 1 + 4 * 1 / 2 = 3.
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
  // Ids not declared here leave gaps filled with -1.
  if (id >= static_cast<int>(parameterById.size())) parameterById.resize(id + 1, -1);
  parameterById[id] = index;
  parameterIndex[p.name] = index;
  parameters.push_back(std::move(p));
}

int AnimatorController::part(const std::string& partName) {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i] == partName) return static_cast<int>(i);
  parts.push_back(partName);
  return static_cast<int>(parts.size()) - 1;
}

void blendWeights(const StateMotion& m, const float* values, float* w) {
  const size_t n = m.clips.size();
  for (size_t i = 0; i < n; ++i) w[i] = 0;
  if (m.dimensions == 0 || n == 1) {
    w[0] = 1;
    return;
  }
  if (m.dimensions == 1) {
    // Clips in increasing threshold order: the two around the value share it linearly.
    const float x = values[0];
    if (x <= m.clips.front().at[0]) return void(w[0] = 1);
    for (size_t i = 1; i < n; ++i) {
      const float x1 = m.clips[i].at[0];
      if (x > x1) continue;
      const float x0 = m.clips[i - 1].at[0];
      const float u = (x - x0) / (x1 - x0);
      // Thresholds 1 and 3 with value 1.5 give u = 0.25, so weights 0.75 and 0.25.
      w[i - 1] = 1 - u;
      w[i] = u;
      return;
    }
    w[n - 1] = 1;
    return;
  }
  // Two parameters: inverse squared distance to each clip's point, exact on a point.
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    const float dx = values[0] - m.clips[i].at[0], dy = values[1] - m.clips[i].at[1];
    const float d2 = dx * dx + dy * dy;
    // Avoids dividing by almost zero and overwrites weights already written.
    if (d2 < 1e-8f) {
      for (size_t k = 0; k < n; ++k) w[k] = k == i ? 1.0f : 0.0f;
      return;
    }
    w[i] = 1 / d2;
    total += w[i];
  }
  // Squared distances 1 and 4 give 1 and 0.25, then 0.8 and 0.2.
  for (size_t i = 0; i < n; ++i) w[i] /= total;
}

int AnimatorController::parameter(std::string_view parameterName) const {
  auto it = parameterIndex.find(parameterName);
  return it == parameterIndex.end() ? -1 : it->second;
}

}  // namespace mc

/*
 * Merges on-screen controls and desktop bindings into named buttons and axes, once per frame.
 * Controls register themselves while enabled; sampleInput reads them, adds the keys and mouse
 * buttons bound to the same names, and stores the results in two maps. The getters read those maps
 * alone, so answers stay the same until the next sample.
 */
#include "platform/input/touch_input.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"

namespace mc {

namespace {

bool anyKey(const Input& input, const std::vector<Key>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.getKey(k); });
}

template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
  // Erasing in place keeps the enable order, on which findButton and findJoystick rely to return
  // the first control. An item that is not in the list is ignored.
  if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

TouchInput::TouchInput(World& world) : world_(world) {
  Input::of(world);  // exists first, so it samples before the kit
  const std::string file = world.settings().assetsDir + "/input/touch_bindings.json";
  // Having no file is normal and leaves the bindings empty without an error.
  if (!std::filesystem::exists(file)) return;
  std::string error;
  if (auto loaded = TouchBindings::load(file, error))
    bindings_ = std::move(*loaded);
  else
    world.log().error(error);
}

TouchInput& TouchInput::of(World& world) {
  return world.system<TouchInput>();
}

void TouchInput::remove(TouchButton& button) {
  eraseOne(buttonControls_, &button);
}

void TouchInput::remove(TouchJoystick& joystick) {
  eraseOne(joysticks_, &joystick);
}

void TouchInput::sampleInput() {
  sampleButtons();
  sampleAxes();
}

void TouchInput::sampleButtons() {
  // Last frame's state moves to previous before anything is read; getButtonDown and getButtonUp
  // compare the two.
  for (auto& [name, state] : buttons_) {
    state.previous = state.held;
    state.held = false;
  }
  for (TouchButton* control : buttonControls_) {
    // Sampled before the name check, because sample() also ends the control's tap latch.
    const bool held = control->sample();
    if (control->buttonName.empty()) continue;
    auto it = buttons_.find(control->buttonName);
    if (it == buttons_.end()) it = buttons_.emplace(control->buttonName, ButtonState{}).first;
    // Controls that share a name are combined: one held control is enough.
    it->second.held = it->second.held || held;
  }
  if (!bindingsEnabled_) return;
  const Input& input = Input::of(world_);
  for (auto& [name, binding] : bindings_.buttons) {
    if (!findButton(name)) continue;
    bool held = anyKey(input, binding.keys);
    for (int b : binding.mouseButtons) held = held || input.getMouseButton(b);
    // Only ever sets held, so an idle key cannot release a button that an on-screen control holds.
    if (held) buttons_[name].held = true;
  }
}

void TouchInput::sampleAxes() {
  // Values are cleared but names are kept, as the sources below add to them.
  for (auto& [name, value] : axes_) value = 0;
  auto add = [this](const std::string& name, float v) {
    if (name.empty()) return;
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(name, 0.0f).first;
    it->second += v;
  };
  for (TouchJoystick* stick : joysticks_) {
    add(stick->horizontalAxisName, stick->value().x);
    add(stick->verticalAxisName, stick->value().y);
  }
  if (bindingsEnabled_) {
    const Input& input = Input::of(world_);
    for (auto& [name, binding] : bindings_.axes) {
      if (!findJoystick(name)) continue;
      // Opposite keys held together cancel out: 1 - 1 = 0.
      add(name, (anyKey(input, binding.positive) ? 1.0f : 0.0f) -
                    (anyKey(input, binding.negative) ? 1.0f : 0.0f));
    }
  }
  // Clamped after the sum, not per source: a stick at -0.4 with the positive key gives 0.6, while
  // 0.6 with that key gives 1.6 and is cut to 1.
  for (auto& [name, value] : axes_) value = std::clamp(value, -1.0f, 1.0f);
}

float TouchInput::getAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool TouchInput::getButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

// Edges belong to the name, not the source: pressing a bound key while the on-screen button is
// already held is not a new press.
bool TouchInput::getButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held && !it->second.previous;
}

bool TouchInput::getButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && !it->second.held && it->second.previous;
}

TouchButton* TouchInput::findButton(std::string_view buttonName) const {
  for (TouchButton* control : buttonControls_)
    if (control->buttonName == buttonName) return control;
  return nullptr;
}

// A stick answers to either of its axis names.
TouchJoystick* TouchInput::findJoystick(std::string_view axisName) const {
  for (TouchJoystick* stick : joysticks_)
    if (stick->horizontalAxisName == axisName || stick->verticalAxisName == axisName) return stick;
  return nullptr;
}

}  // namespace mc

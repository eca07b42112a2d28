#include "platform/input/input.h"

#include "platform/core/world.h"

namespace mc {

Input& Input::of(World& world) {
  return world.system<Input>();
}

void Input::sampleInput() {
  previous_ = held_;
  for (size_t i = 0; i < kKeys; ++i) held_[i] = raw_[i] || tapped_[i];
  tapped_ = {};
  previousMouse_ = mouse_;
  mouse_ = rawMouse_;
  axes_ = rawAxes_;
  for (const char* delta : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) rawAxes_.erase(delta);
}

void Input::tapKey(Key key) {
  tapped_[index(key)] = true;
}

void Input::setMouseButton(int button, bool down) {
  if (button >= 0 && button < kMouseButtons) rawMouse_[button] = down;
}

bool Input::getMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[button];
}

bool Input::getMouseButtonDown(int button) const {
  return getMouseButton(button) && !previousMouse_[button];
}

bool Input::getMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && !mouse_[button] && previousMouse_[button];
}

void Input::setAxis(std::string_view name, float value) {
  rawAxes_[std::string(name)] = value;
}

float Input::keyAxis(Key negative, Key positive, Key negative2, Key positive2) const {
  float v = 0;
  if (getKey(negative) || getKey(negative2)) v -= 1;
  if (getKey(positive) || getKey(positive2)) v += 1;
  return v;
}

float Input::getAxis(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return it->second;
  if (name == "Horizontal") return keyAxis(Key::A, Key::D, Key::LeftArrow, Key::RightArrow);
  if (name == "Vertical") return keyAxis(Key::S, Key::W, Key::DownArrow, Key::UpArrow);
  return 0;
}

bool Input::getButton(std::string_view name) const {
  if (name == "Fire1") return getMouseButton(0) || getKey(Key::LeftControl);
  return false;
}

bool Input::getButtonDown(std::string_view name) const {
  if (name == "Fire1") return getMouseButtonDown(0) || getKeyDown(Key::LeftControl);
  return false;
}

}  // namespace mc

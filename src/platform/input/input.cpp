/*
 * Turns raw input, which may arrive at any time, into a snapshot that stays the same for a whole
 * frame. Setters and taps write the raw state; sampleInput, run early in World::frame, moves it
 * into the sampled state and keeps the last frame's values beside it. The button and axis queries
 * read only the sampled side, and a press or release is found by comparing the two frames.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/pointer_hover.h"

namespace mc {

namespace {

// Movement on these axes adds up between samples and is then reset; a value given to another axis
// through setAxis stays until it is set again.
constexpr std::string_view kMouseAxes[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};

}  // namespace

Input& Input::of(World& world) {
  return world.system<Input>();
}

void Input::sampleInput() {
  // The old state must be saved before it is overwritten, or no press or release would ever show.
  previous_ = held_;
  // A tap counts as held for one sample even if the raw key was never down: tapped before frame 5,
  // it is held in frame 5 and released in frame 6.
  for (size_t i = 0; i < kKeys; ++i) held_[i] = raw_[i] || tapped_[i];
  tapped_ = {};
  previousPrimary_ = getPrimaryPointer();
  previousMouse_ = mouse_;
  for (int i = 0; i < kMouseButtons; ++i) mouse_[i] = rawMouse_[i] || tappedMouse_[i];
  tappedMouse_ = {};
  mousePosition_ = rawMousePosition_;
  touches_ = rawTouches_;  // keeps its capacity: no allocation once fingers have been seen
  axes_ = rawAxes_;        // reuses the map's nodes: no allocation once the axes are known
  // Deltas restart from 0 each frame; the entry stays so the next frame allocates nothing.
  for (std::string_view delta : kMouseAxes)
    if (auto it = rawAxes_.find(delta); it != rawAxes_.end()) it->second = 0;
}

void Input::tapKey(Key key) {
  tapped_[index(key)] = true;
}

void Input::setMouseButton(int button, bool down) {
  if (button >= 0 && button < kMouseButtons) rawMouse_[button] = down;
}

void Input::tapMouseButton(int button) {
  if (button >= 0 && button < kMouseButtons) tappedMouse_[button] = true;
}

bool Input::getMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[button];
}

bool Input::getMouseButtonDown(int button) const {
  // getMouseButton has already checked the range, so the index on the right is reached only for a
  // valid button.
  return getMouseButton(button) && !previousMouse_[button];
}

bool Input::getMouseButtonUp(int button) const {
  // Needs its own range check, because getMouseButton also returns false for an invalid button,
  // which would look like one that is up.
  return button >= 0 && button < kMouseButtons && !mouse_[button] && previousMouse_[button];
}

void Input::setMousePosition(Vector2 position) {
  rawMousePosition_ = position;
  // Pointer hover is requested once, when the first mouse position arrives.
  if (!hoverStarted_) {
    hoverStarted_ = true;
    PointerHover::of(world_);
  }
}

void Input::setTouch(int finger, bool down, Vector2 position) {
  auto it = std::find_if(rawTouches_.begin(), rawTouches_.end(),
                         [finger](const Touch& t) { return t.finger == finger; });
  // Keeps one entry per finger: a repeated down only moves it, and lifting an unknown finger does
  // nothing. Erasing shifts later entries, so after fingers 1, 2 and 3 lose 1, finger 2 is at
  // index 0.
  if (!down) {
    if (it != rawTouches_.end()) rawTouches_.erase(it);
  } else if (it != rawTouches_.end()) {
    it->position = position;
  } else {
    rawTouches_.push_back({finger, position});
  }
}

// Takes an index into this frame's touches, not a finger number; out of range gives a zero vector.
Vector2 Input::touchPosition(int i) const {
  return i >= 0 && i < touchCount() ? touches_[i].position : Vector2{};
}

void Input::moveMouse(Vector2 delta) {
  // Several moves before one sample add up: 3 and then 4 read as 7.
  rawAxes_["Mouse X"] += delta.x;
  rawAxes_["Mouse Y"] += delta.y;
}

void Input::scrollWheel(float delta) {
  rawAxes_["Mouse ScrollWheel"] += delta;
}

void Input::setAxis(std::string_view name, float value) {
  rawAxes_[std::string(name)] = value;
}

bool Input::isMouseAxis(std::string_view name) {
  for (std::string_view axis : kMouseAxes)
    if (axis == name) return true;
  return false;
}

float Input::keyAxis(Key negative, Key positive, Key negative2, Key positive2) const {
  // Opposite keys cancel to 0, and two keys for the same direction still count once.
  float v = 0;
  if (getKey(negative) || getKey(negative2)) v -= 1;
  if (getKey(positive) || getKey(positive2)) v += 1;
  return v;
}

float Input::getAxis(std::string_view name) const {
  // A nonzero axis value wins over the keys: 0.3 with D held gives 0.3, while 0 falls through to
  // the keys and gives 1.
  if (auto it = axes_.find(name); it != axes_.end() && it->second != 0) return it->second;
  if (name == "Horizontal") return keyAxis(Key::A, Key::D, Key::LeftArrow, Key::RightArrow);
  if (name == "Vertical") return keyAxis(Key::S, Key::W, Key::DownArrow, Key::UpArrow);
  return 0;
}

bool Input::getButton(std::string_view name) const {
  if (name == "Fire1") return getMouseButton(0) || getKey(Key::LeftControl);
  return false;
}

// Must list the same sources as getButton, or the comparisons below would report false presses and
// releases.
bool Input::wasButton(std::string_view name) const {
  if (name == "Fire1") return previousMouse_[0] || previous_[index(Key::LeftControl)];
  return false;
}

// A button with two sources goes down when the first one does and up when the last one does.
bool Input::getButtonDown(std::string_view name) const {
  return getButton(name) && !wasButton(name);
}

bool Input::getButtonUp(std::string_view name) const {
  return !getButton(name) && wasButton(name);
}

}  // namespace mc

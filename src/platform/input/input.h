#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/input/key.h"
#include "platform/math/vector2.h"

namespace mc {

class World;

// Keys, mouse buttons and named axes. Devices (the desktop window, the runner's script) feed
// raw state at any time; frame step 2 samples it, so pressed/released-this-frame hold for the
// whole frame, its physics steps included. A frame without a physics step therefore shows its
// presses to update only: fixedUpdate sees a press only if a step runs in the frame it happened.
class Input : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left (the primary pointer), 1 right, 2 middle

  explicit Input(World& world) : world_(world) {}
  static Input& of(World& world);
  int priority() const override { return -100; }  // before everything that reads input
  void sampleInput() override;

  bool getKey(Key key) const { return held_[index(key)]; }
  bool getKeyDown(Key key) const { return held_[index(key)] && !previous_[index(key)]; }
  bool getKeyUp(Key key) const { return !held_[index(key)] && previous_[index(key)]; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  // Pointer position in screen pixels from the lower-left corner, as of this frame's sample.
  Vector2 mousePosition() const { return mousePosition_; }
  // "Mouse X", "Mouse Y", "Mouse ScrollWheel": this frame's motion. "Horizontal", "Vertical":
  // a non-zero set value, else -1/0/1 from A/D (S/W) and the arrow keys. 0 for other names.
  float getAxis(std::string_view name) const;
  // Fingers on the screen, in the order they touched down, as of this frame's sample.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The position of the i-th touch; (0, 0) when there is no such touch.
  Vector2 touchPosition(int i) const;
  // The primary pointer is the left mouse button or the first touch, whichever is down.
  bool getPrimaryPointer() const { return mouse_[0] || !touches_.empty(); }
  bool getPrimaryPointerDown() const { return getPrimaryPointer() && !previousPrimary_; }
  bool getPrimaryPointerUp() const { return !getPrimaryPointer() && previousPrimary_; }
  // "Fire1": the left mouse button or Left Control.
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  // Device side.
  void setKey(Key key, bool down) { raw_[index(key)] = down; }
  // A tap that is seen as held for exactly one sampled frame, even if released before it.
  void tapKey(Key key);
  // Out-of-range buttons are ignored.
  void setMouseButton(int button, bool down);
  void tapMouseButton(int button);
  // The first position set brings pointer hover over colliders (PointerHover) into the world.
  void setMousePosition(Vector2 position);
  // Pointer motion and wheel turns add up until the next sample, which starts them at 0 again.
  void moveMouse(Vector2 delta);
  void scrollWheel(float delta);
  // A finger (by the device's id) touches down or moves at `position`, or lifts.
  void setTouch(int finger, bool down, Vector2 position = {});
  // Mouse axes: this frame's motion, replacing what was added. Other axes: held until changed.
  void setAxis(std::string_view name, float value);
  static bool isMouseAxis(std::string_view name);

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static size_t index(Key key) { return static_cast<size_t>(key); }
  float keyAxis(Key negative, Key positive, Key negative2, Key positive2) const;
  bool wasButton(std::string_view name) const;  // held in the previous sampled frame

  World& world_;
  std::array<bool, kKeys> raw_{}, held_{}, previous_{}, tapped_{};
  std::array<bool, kMouseButtons> rawMouse_{}, mouse_{}, previousMouse_{}, tappedMouse_{};
  Vector2 rawMousePosition_, mousePosition_;
  bool hoverStarted_ = false;
  struct Touch {
    int finger;
    Vector2 position;
  };
  std::vector<Touch> rawTouches_, touches_;
  bool previousPrimary_ = false;
  std::map<std::string, float, std::less<>> rawAxes_, axes_;
};

}  // namespace mc

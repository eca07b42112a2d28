#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/world_system.h"
#include "platform/input/key.h"

namespace mc {

class World;

// Keys, mouse buttons and named axes. Devices (the desktop window, the runner's script) feed
// raw state at any time; frame step 2 samples it, so pressed/released-this-frame hold for the
// whole frame, its physics steps included.
class Input : public WorldSystem {
 public:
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
  // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical"; 0 for others.
  float getAxis(std::string_view name) const;
  // "Fire1": the left mouse button or Left Control.
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;

  // Device side.
  void setKey(Key key, bool down) { raw_[index(key)] = down; }
  // A tap that is seen as held for exactly one sampled frame, even if released before it.
  void tapKey(Key key);
  void setMouseButton(int button, bool down);
  // Pointer and wheel axes are per-frame deltas: reset after each sample unless set again.
  void setAxis(std::string_view name, float value);

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr int kMouseButtons = 3;
  static size_t index(Key key) { return static_cast<size_t>(key); }
  float keyAxis(Key negative, Key positive, Key negative2, Key positive2) const;

  World& world_;
  std::array<bool, kKeys> raw_{}, held_{}, previous_{}, tapped_{};
  std::array<bool, kMouseButtons> rawMouse_{}, mouse_{}, previousMouse_{};
  std::map<std::string, float, std::less<>> rawAxes_, axes_;
};

}  // namespace mc

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/input/touch_bindings.h"

namespace mc {

class World;
class TouchButton;
class TouchJoystick;

// Named virtual axes and buttons of the on-screen controls. Only active, enabled controls answer;
// a binding (keys, mouse buttons) feeds a name only while such a control has it. Sampled in frame
// step 2 after the pointer events, so a control's press shows in that frame, for the whole frame.
class TouchInput : public WorldSystem {
 public:
  // Loads <assets>/input/touch_bindings.json when there is one; bad data is logged as an error
  // and leaves the kit without bindings.
  explicit TouchInput(World& world);
  static TouchInput& of(World& world);
  int priority() const override { return -80; }  // after Input and PointerEvents
  void sampleInput() override;

  // Sum of the controls and bindings of that name, clamped to -1..1; 0 for unknown names.
  float getAxis(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  const TouchBindings& bindings() const { return bindings_; }
  void setBindings(TouchBindings bindings) { bindings_ = std::move(bindings); }
  // Off on touch devices, where the on-screen controls are the only source.
  void setBindingsEnabled(bool enabled) { bindingsEnabled_ = enabled; }

  // The first active, enabled control with that name (in the order they became enabled).
  TouchButton* findButton(std::string_view buttonName) const;
  TouchJoystick* findJoystick(std::string_view axisName) const;
  const std::vector<TouchButton*>& buttonControls() const { return buttonControls_; }

  // Controls join while active and enabled.
  void add(TouchButton& button) { buttonControls_.push_back(&button); }
  void remove(TouchButton& button);
  void add(TouchJoystick& joystick) { joysticks_.push_back(&joystick); }
  void remove(TouchJoystick& joystick);

 private:
  struct ButtonState {
    bool held = false, previous = false;
  };
  void sampleButtons();
  void sampleAxes();

  World& world_;
  TouchBindings bindings_;
  bool bindingsEnabled_ = true;
  std::vector<TouchButton*> buttonControls_;
  std::vector<TouchJoystick*> joysticks_;
  // Names stay once seen, so a control that goes away reports its release and no allocation
  // happens per frame.
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace mc

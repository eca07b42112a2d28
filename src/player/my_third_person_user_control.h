#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {

class LoadContext;
class MyThirdPersonCharacter;
class WeaponSelector;

// The robot's input: samples the action commands and the armed state every frame, and every
// physics step forms the camera-relative move vector and calls MyThirdPersonCharacter::Move.
// Jump, crouch and kick presses are held until a step takes them, so one press acts once at any
// frame rate.
class MyThirdPersonUserControl : public Component {
  MC_COMPONENT(MyThirdPersonUserControl)

  Ref<MyThirdPersonCharacter> m_Character;
  Ref<Object> m_Cam;
  Vector3 m_CamForward;
  Vector3 m_Move;
  bool m_Jump = false;
  bool m_CrouchPress = false;  // a "Crouch" press no physics step has taken yet
  bool m_KickPress = false;    // a "kick" press no physics step has taken yet
  int64_t m_KickFrame = -1;    // the frame whose steps kick

 public:
  bool sprint = false;
  bool crouch = false;
  int armed = 0;
  Ref<WeaponSelector> WC;

  void start();
  void update();
  void fixedUpdate();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Arm(int i);

  Vector3 move() const { return m_Move; }
};

}  // namespace mc

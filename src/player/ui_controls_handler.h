#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

class Animator;
class LoadContext;
class MyThirdPersonCharacter;
class MyThirdPersonUserControl;

// The robot's context-sensitive on-screen controls: every frame it shows or hides them from the
// animation states, the grounded flag and the armed value, and offers the car pick-up button
// while a car lies in reach in front of the robot.
class UIControlsHandler : public Component {
  MC_COMPONENT(UIControlsHandler)
 public:
  Ref<Animator> Anim;
  Ref<MyThirdPersonCharacter> Character;
  Ref<MyThirdPersonUserControl> CharacterInput;
  Ref<Object> TransformBtn;
  Ref<Object> sprintBtn;
  Ref<Object> KickBtn;
  Ref<Object> JumpBtn;
  Ref<Object> MoveJoystick;
  Ref<Object> AimJoystick;
  Ref<Object> CarPickBtn;
  Ref<Object> CarThrowBtn;
  Ref<Object> Gunbtn;
  bool EnableCarCheck = false;
  LayerMask CarLayer = 0;
  Vector3 offsetForPickup;
  Vector3 offsetForKick;  // drawn by editor tools only; no effect in play

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void showControls(int armed);
  void showThrowButton();
  void probeForCar(int armed);
};

}  // namespace mc

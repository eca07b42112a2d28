#include "player/my_third_person_user_control.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/kits/weapons/weapon_selector.h"
#include "platform/render/camera.h"
#include "player/my_third_person_character.h"

namespace mc {

MC_REFLECT(MyThirdPersonUserControl) {
  t.field("m_Character", &MyThirdPersonUserControl::m_Character)
      .field("m_Cam", &MyThirdPersonUserControl::m_Cam)
      .field("m_CamForward", &MyThirdPersonUserControl::m_CamForward)
      .field("m_Move", &MyThirdPersonUserControl::m_Move)
      .field("m_Jump", &MyThirdPersonUserControl::m_Jump)
      .field("sprint", &MyThirdPersonUserControl::sprint)
      .field("crouch", &MyThirdPersonUserControl::crouch)
      .field("armed", &MyThirdPersonUserControl::armed)
      .field("WC", &MyThirdPersonUserControl::WC)
      .method("Arm", &MyThirdPersonUserControl::Arm);
}

void MyThirdPersonUserControl::start() {
  sprint = false;
  crouch = false;
  if (Camera* cam = Camera::main(world()))
    m_Cam = &cam->object();
  else
    log().warning(
        "Warning: no main camera found. Third person character needs a Camera tagged "
        "\"MainCamera\", for camera-relative controls.",
        &object());
  m_Character = getComponent<MyThirdPersonCharacter>();
}

void MyThirdPersonUserControl::update() {
  const TouchInput& input = TouchInput::of(world());
  // Presses are held until a physics step takes them: a frame may run no step or several.
  if (!m_Jump) m_Jump = input.getButtonDown("Jump");
  if (!m_CrouchPress) m_CrouchPress = input.getButtonDown("Crouch");
  if (!m_KickPress) m_KickPress = input.getButtonDown("kick");
  MyThirdPersonCharacter& character = *m_Character;
  character.fire = character.groundPunch = input.getButton("GroundPunch");
  // Validated at load; a selector destroyed since only switches off arming.
  WeaponSelector* weapons = WC.get();
  if (armed > 0) {
    character.CharacterMode = CharaterModes::Combat;
    character.armed = 1;
    if (weapons) {
      weapons->select(armed - 1);
      weapons->setEnabled(true);
      // The fire button shoots the armed weapon at the launcher's own rate.
      if (character.fire) weapons->shoot();
    }
  } else {
    if (weapons) weapons->setEnabled(false);
    character.CharacterMode = CharaterModes::Adventure;
    character.armed = 0;
  }
}

void MyThirdPersonUserControl::fixedUpdate() {
  const TouchInput& input = TouchInput::of(world());
  const float h = input.getAxis("Horizontal");
  const float v = input.getAxis("Vertical");
  if (m_CrouchPress) crouch = !crouch;
  m_CrouchPress = false;
  // The step that takes a kick press holds the kick for the rest of its frame, so the animation,
  // which runs after the frame's steps, sees it once.
  const int64_t frame = time().frameCount;
  if (m_KickPress) m_KickFrame = frame;
  m_KickPress = false;
  m_Character->kick = m_KickFrame == frame;
  sprint = input.getButton("Sprint");

  switch (m_Character->CharacterMode) {
    case CharaterModes::Combat:
      // The stick values are raw turn and forward amounts; they need no camera.
      m_Move = Vector3(h, 0, v);
      if (!sprint) m_Move = m_Move * 0.5f;
      break;
    case CharaterModes::Adventure:
      if (m_Cam) {
        const Transform& cam = m_Cam->transform();
        const Vector3 forward = cam.forward();
        m_CamForward = Vector3(forward.x, 0, forward.z).normalized();
        m_Move = v * m_CamForward + h * cam.right();
      } else {
        // Without a camera the world axes stand in for it, sprint included.
        m_CamForward = Vector3::forward();
        m_Move = v * Vector3::forward() + h * Vector3::right();
      }
      m_Move = sprint ? m_CamForward : m_Move * 0.75f;
      break;
    default:
      break;
  }
  m_Character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

void MyThirdPersonUserControl::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponent<MyThirdPersonCharacter>())
    ctx.error(path, "expected a MyThirdPersonCharacter on the same object");
  if (!WC) ctx.error(path + ".WC", "expected the weapon selector (a WeaponSelector)");
}

void MyThirdPersonUserControl::Arm(int i) {
  armed = i;
}

}  // namespace mc

/*
 * Bridges two clocks: buttons are sampled per frame in update, while movement is sent per physics
 * step in fixedUpdate. Held buttons are copied straight to the controller, but a jump press is
 * kept in m_Jump until a step has used it.
 */
#include "player/dragon_user_input.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "player/dragon_controller.h"

namespace mc {

MC_REFLECT(DragonUserInput) {
  t.field("m_Character", &DragonUserInput::m_Character)
      .field("m_Cam", &DragonUserInput::m_Cam)
      .field("m_CamForward", &DragonUserInput::m_CamForward)
      .field("m_Move", &DragonUserInput::m_Move)
      .field("m_Jump", &DragonUserInput::m_Jump)
      .field("sprint", &DragonUserInput::sprint)
      .field("upButton", &DragonUserInput::upButton)
      .field("downBtn", &DragonUserInput::downBtn)
      .field("fire", &DragonUserInput::fire);
}

void DragonUserInput::start() {
  sprint = false;
  // The camera is looked up once. Without one, adventure movement falls back to the world axes.
  if (Camera* cam = Camera::main(world()))
    m_Cam = &cam->object();
  else
    log().warning(
        "Warning: no main camera found. character needs a Camera tagged \"MainCamera\", for "
        "camera-relative controls.",
        &object());
  m_Character = getComponent<DragonController>();
}

void DragonUserInput::update() {
  const TouchInput& input = TouchInput::of(world());
  DragonController& character = *m_Character;
  sprint = input.getButton("Sprint");
  // A press lasts a single frame, and a frame may pass without a physics step; latching it keeps
  // the press from being lost.
  if (!m_Jump) m_Jump = input.getButtonDown("Jump");
  character.fire = input.getButton("Fire");
  upButton = character.upButton = input.getButton("Up");
  downBtn = character.downBtn = input.getButton("Down");
}

void DragonUserInput::fixedUpdate() {
  const TouchInput& input = TouchInput::of(world());
  const float h = input.getAxis("Horizontal");
  const float v = input.getAxis("Vertical");
  if (m_Character->mode == CharaterModes::Combat) {
    m_Move = Vector3(h, 0, v);
  } else if (m_Cam) {
    const Transform& cam = m_Cam->transform();
    const Vector3 forward = cam.forward();
    // Dropping y and normalizing keeps a camera that looks down from slowing the walk or pointing
    // it into the ground.
    m_CamForward = Vector3(forward.x, 0, forward.z).normalized();
    m_Move = v * m_CamForward + h * cam.right();
  } else {
    m_Move = v * Vector3::forward() + h * Vector3::right();
  }
  // Without sprint the vector is halved: a full forward push in combat gives 0.5, which a MaxSpeed
  // of 10 turns into a speed of 5.
  m_Move = sprint ? Vector3::forward() : m_Move * 0.5f;
  m_Character->Move(m_Move, m_Jump);
  // Cleared after the call, so one press requests one jump even when several steps run in a frame.
  m_Jump = false;
}

void DragonUserInput::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponent<DragonController>())
    ctx.error(path, "expected a DragonController on the same object");
}

}  // namespace mc

/*
 * Decides each frame which on-screen controls the robot's state allows, from the body animation on
 * layer 0, the hand animation on layer 2, the armed value and the grounded flag. update settles
 * the car-handling phase and the gun button itself and leaves the rest to three helpers. Their
 * order counts, as a later step can override an earlier one in the same frame. Some buttons are
 * shown under one condition and hidden under another, and in between they keep their last state.
 */
#include "player/ui_controls_handler.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "player/my_third_person_character.h"
#include "player/my_third_person_user_control.h"

namespace mc {

MC_REFLECT(UIControlsHandler) {
  t.field("Anim", &UIControlsHandler::Anim)
      .field("Character", &UIControlsHandler::Character)
      .field("CharacterInput", &UIControlsHandler::CharacterInput)
      .field("TransformBtn", &UIControlsHandler::TransformBtn)
      .field("sprintBtn", &UIControlsHandler::sprintBtn)
      .field("KickBtn", &UIControlsHandler::KickBtn)
      .field("JumpBtn", &UIControlsHandler::JumpBtn)
      .field("MoveJoystick", &UIControlsHandler::MoveJoystick)
      .field("AimJoystick", &UIControlsHandler::AimJoystick)
      .field("CarPickBtn", &UIControlsHandler::CarPickBtn)
      .field("CarThrowBtn", &UIControlsHandler::CarThrowBtn)
      .field("Gunbtn", &UIControlsHandler::Gunbtn)
      .field("EnableCarCheck", &UIControlsHandler::EnableCarCheck)
      .field("CarLayer", &UIControlsHandler::CarLayer)
      .field("offsetForPickup", &UIControlsHandler::offsetForPickup)
      .field("offsetForKick", &UIControlsHandler::offsetForKick);
}

namespace {

// The animator layer of the hands that hold a car, not to be confused with CarLayer, the physics
// mask of the probe.
constexpr int kCarLayer = 2;
// A share of the clip: in a 2 s clip the throw button changes after 1.8 s.
constexpr float kThrowButtonPoint = 0.9f;
constexpr float kProbeLength = 7;

// Sets the flag only when it differs, so repeating the same call every frame changes nothing. The
// reference must be set, which onValidate checks.
void show(const Ref<Object>& control, bool shown) {
  if (control->activeSelf() != shown) control->setActive(shown);
}

}  // namespace

void UIControlsHandler::update() {
  const int armed = CharacterInput->armed;
  const StateInfo body = Anim->getCurrentStateInfo(0);
  if (body.isName("CarPickUp") || body.isName("CarThrow")) {
    // Gunbtn is left out of this list because the hand states below decide it.
    for (const Ref<Object>* control : {&MoveJoystick, &AimJoystick, &JumpBtn, &CarPickBtn,
                                       &CarThrowBtn, &KickBtn, &sprintBtn, &TransformBtn})
      show(*control, false);
  } else {
    showControls(armed);
  }
  const StateInfo hands = Anim->getCurrentStateInfo(kCarLayer);
  // There are three outcomes: hands busy with a car hide the gun button, free hands without a
  // weapon show it, and free hands with armed above 0 leave it as it was.
  if (hands.isName("car pick") || hands.isName("car throw"))
    show(Gunbtn, false);
  else if (armed <= 0)
    show(Gunbtn, true);
  showThrowButton();
  if (EnableCarCheck) probeForCar(armed);
}

// Outside the car-handling phase. The kick comes back once the hands are free again (layer 2
// past "car pick"), the same moment that lets the transformation back in.
void UIControlsHandler::showControls(int armed) {
  show(MoveJoystick, true);
  show(AimJoystick, true);
  show(JumpBtn, true);
  const StateInfo body = Anim->getCurrentStateInfo(0);
  const bool holding = Anim->getCurrentStateInfo(kCarLayer).isName("car pick");
  const bool busy = body.isName("Airborne") || body.isName("KB_GroundAttack") ||
                    body.isName("KB_p_MidKickFront_R");
  // All three conditions must hold: a robot standing on the ground but still in "car pick" on the
  // hand layer gets no transform button.
  show(TransformBtn, !busy && Character->m_IsGrounded && !holding);
  show(sprintBtn, armed <= 0);
  // This line only delays the return of the kick button; hiding it is the work of the car-handling
  // branch in update.
  if (!holding) show(KickBtn, true);
}

void UIControlsHandler::showThrowButton() {
  const StateInfo hands = Anim->getCurrentStateInfo(kCarLayer);
  // Late in "car pick" the button appears and late in "car throw" it goes. At other times this
  // method leaves it alone, so it stays up while the car is held.
  if (hands.isName("car pick") && hands.normalizedTime > kThrowButtonPoint) show(CarThrowBtn, true);
  if (hands.isName("car throw") && hands.normalizedTime > kThrowButtonPoint) {
    log().info("got-");
    show(CarThrowBtn, false);
  }
}

void UIControlsHandler::probeForCar(int armed) {
  const Transform& t = transform();
  // The offset runs along the robot's own axes: (0, 1, 2) starts the ray 1 above and 2 ahead of
  // it, whichever way it faces.
  const Vector3 origin = t.position() + offsetForPickup.x * t.right() + offsetForPickup.y * t.up() +
                         offsetForPickup.z * t.forward();
  const bool hit =
      world().system<PhysicsWorld>().raycast(origin, -t.up(), kProbeLength, CarLayer).has_value();
  // A miss hides the button whatever the armed value is, while a hit with armed above 0 leaves it
  // unchanged.
  if (!hit)
    show(CarPickBtn, false);
  else if (armed <= 0)
    show(CarPickBtn, true);
}

// CarPickBtn is required even with EnableCarCheck off, because the car-handling branch of update
// hides it too.
void UIControlsHandler::onValidate(LoadContext& ctx, const std::string& path) const {
  auto require = [&](bool set, const char* field, const char* what) {
    if (!set) ctx.error(path + "." + field, std::string("expected ") + what);
  };
  require(bool(Anim), "Anim", "the robot's Animator");
  require(bool(Character), "Character", "the robot's MyThirdPersonCharacter");
  require(bool(CharacterInput), "CharacterInput", "the robot's MyThirdPersonUserControl");
  const std::pair<const Ref<Object>*, const char*> controls[] = {{&TransformBtn, "TransformBtn"},
                                                                 {&sprintBtn, "sprintBtn"},
                                                                 {&KickBtn, "KickBtn"},
                                                                 {&JumpBtn, "JumpBtn"},
                                                                 {&MoveJoystick, "MoveJoystick"},
                                                                 {&AimJoystick, "AimJoystick"},
                                                                 {&CarPickBtn, "CarPickBtn"},
                                                                 {&CarThrowBtn, "CarThrowBtn"},
                                                                 {&Gunbtn, "Gunbtn"}};
  for (const auto& [control, field] : controls) require(bool(*control), field, "a control object");
}

}  // namespace mc

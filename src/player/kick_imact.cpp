/*
 * Launches a tagged car that touches the kick trigger, with forces chosen by its tag, then shuts
 * the trigger. MyThirdPersonCharacter opens the trigger when a kick begins; update() shuts it when
 * the animation passes its window without a hit.
 */
#include "player/kick_imact.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/kits/weapons/hit_points.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/car_handling.h"

namespace mc {

MC_REFLECT(KickImact) {
  (void)t;
}

namespace {

constexpr float kKickWindowEnd = 0.48f;
constexpr int kKickDamage = 50;

struct KickForce {
  float push, lift, spin;
};
constexpr KickForce kTrafficCarKick{150'000'000, 1'750'000, 100'000};
constexpr KickForce kPoliceCarKick{6'000'000, 900'000, 1'000'000};

}  // namespace

// Colliders without a rigid body, or with neither car tag, return early and leave the trigger
// open.
void KickImact::onTriggerEnter(Collider& c) {
  Object& hit = c.object();
  RigidBody* body = c.attachedRigidbody();
  if (!body) return;
  KickForce kick{};
  if (hit.compareTag("TrafficCar")) {
    kick = kTrafficCarKick;
  } else if (hit.compareTag("PoliceCar")) {
    car_handling::leaveNavigation(body->object());
    // A kinematic body ignores forces, so the police car must become dynamic before the launch
    // below.
    body->setIsKinematic(false);
    body->setUseGravity(true);
    kick = kPoliceCarKick;
  } else {
    return;  // a police man or anything else: the trigger stays open for a car
  }
  // The root supplies the directions because the foot's own axes swing with the kick.
  const Transform& robot = transform().root();
  car_handling::prepareLaunch(*body);
  body->addForce(kick.push * robot.forward() + kick.lift * robot.up());
  // The struck collider's world forward, read in the body's own axes.
  body->addRelativeTorque(kick.spin * hit.transform().forward());
  if (auto* receiver = hit.getComponent<HitPoints>()) receiver->ApplyDamage(kKickDamage);
  closeTrigger();
  if (auto* sound = getComponent<AudioSource>()) sound->play();
}

void KickImact::update() {
  const Animator* anim = transform().root().object().getComponent<Animator>();
  if (!anim) return;
  const StateInfo state = anim->getCurrentStateInfo(0);
  // Time 0.40 of this state leaves the trigger open, 0.49 shuts it.
  if (state.isName("KB_p_MidKickFront_R") && state.normalizedTime > kKickWindowEnd) closeTrigger();
}

void KickImact::closeTrigger() {
  if (auto* trigger = getComponent<BoxCollider>()) trigger->setEnabled(false);
}

}  // namespace mc

/*
 * Carries a car through pick-up, hold and throw. A trigger contact picks the car, parents it to
 * the hand in the pose of `Ref` and closes the trigger; update then watches the robot's throw
 * animation and releases the car at a set point. `Car` is the state that ties these together:
 * while it is set no other car is taken, and release clears it.
 */
#include "player/hand_pick_up.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "player/car_handling.h"

namespace mc {

MC_REFLECT(HandPickUp) {
  t.field("ParentAnim", &HandPickUp::ParentAnim)
      .field("Ref", &HandPickUp::Ref)
      .field("Car", &HandPickUp::Car)
      .field("bx", &HandPickUp::bx)
      .method("EnableBx", &HandPickUp::EnableBx);
}

namespace {

constexpr int kCarLayer = 2;
constexpr float kReleasePoint = 0.21f;
constexpr float kThrownMass = 2500;
// Applied for one physics step of 0.02 s to 2500 kg, this gives 8,000,000 / 2500 * 0.02 = 64 m/s,
// below kMaxLaunchSpeed.
constexpr float kThrowPush = 8'000'000;
constexpr float kThrowSpin = -1'000'000;
constexpr float kEnableBxDelay = 0.2f;

}  // namespace

void HandPickUp::onTriggerEnter(Collider& c) {
  // A pick-up while a car is held would leave that car stuck in the hand for good.
  if (Car) return closeTrigger();
  Object& hit = c.object();
  if (hit.compareTag("TrafficCar")) {
    log().info("col is " + hit.name());
    if (const TrafficCar* controller = hit.getComponent<TrafficCar>()) {
      const Transform& at = hit.transform();
      // A traffic car is swapped for a copy of its wreck at the same pose. The original is merely
      // deactivated, and the wreck is what gets held and thrown.
      Object* wreck = world().instantiate(controller->wreckTemplate, at.position(), at.rotation());
      if (!wreck) return;  // the traffic kit rejects a car without its wreck at load
      Car = wreck;
      if (auto* body = wreck->getComponent<RigidBody>()) body->setUseGravity(false);
      placeInHand(*wreck);
      if (auto* box = wreck->getComponent<BoxCollider>()) box->setEnabled(false);
      log().info("col is col.gameobject is ");
      hit.setActive(false);
      log().info("col1 is col.gameobject is ");
      closeTrigger();
      return;
    }
    // A car with the tag but no TrafficCar component has no wreck to swap in, so it is taken
    // itself, like a police car.
    holdWhole(hit);
  } else if (hit.compareTag("PoliceCar")) {
    holdWhole(hit);
  } else {
    return;
  }
  closeTrigger();
}

void HandPickUp::holdWhole(Object& car) {
  Car = &car;
  car_handling::leaveNavigation(car);
  if (auto* body = car.getComponent<RigidBody>()) {
    // Kinematic, so that physics does not pull the car away from the hand it is parented to.
    body->setIsKinematic(true);
    body->setMass(1);
    body->setUseGravity(false);
  }
  placeInHand(car);
}

void HandPickUp::placeInHand(Object& car) {
  Transform& t = car.transform();
  // Parent first: the local pose copied from `Ref` is meant relative to the hand.
  t.setParent(&transform());
  t.setLocalPosition(Ref->transform().localPosition());
  t.setLocalRotation(Ref->transform().localRotation());
}

// One pick-up holds one car.
void HandPickUp::closeTrigger() {
  if (auto* trigger = getComponent<BoxCollider>(); trigger && trigger->enabled())
    trigger->setEnabled(false);
}

void HandPickUp::update() {
  const StateInfo state = ParentAnim->getCurrentStateInfo(kCarLayer);
  // Release waits until 21 percent of the throw clip has played; at 0.1 the car stays in the hand.
  if (state.isName("car throw") && state.normalizedTime > kReleasePoint && Car) release();
}

void HandPickUp::release() {
  Object& car = *Car;
  if (auto* body = car.getComponent<RigidBody>()) {
    // Mass and kinematic state come before the push: the force acts on the thrown mass, and a
    // kinematic body would ignore it.
    body->setMass(kThrownMass);
    body->setUseGravity(true);
    body->setIsKinematic(false);
    car_handling::prepareLaunch(*body);
    body->addForce(kThrowPush * transform().root().forward());
    body->addTorque(kThrowSpin * car.transform().forward());
  }
  // Remembered separately because `Car` is cleared below, before the delayed EnableBx runs.
  bx = car.getComponent<BoxCollider>();
  invoke("EnableBx", kEnableBxDelay);
  car.transform().setParent(nullptr);
  Car = nullptr;
}

// The thrown car flies its first moments without a collider, clear of the robot.
void HandPickUp::EnableBx() {
  // The car may have no box collider, or be gone by the time the delay ends.
  if (bx) bx->setEnabled(true);
}

void HandPickUp::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!ParentAnim) ctx.error(path + ".ParentAnim", "expected the robot's Animator");
  if (!Ref) ctx.error(path + ".Ref", "expected the holding pose object");
}

}  // namespace mc

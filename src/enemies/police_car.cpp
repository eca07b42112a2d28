#include "enemies/police_car.h"

#include <algorithm>
#include <cmath>

#include "enemies/police_ai_spawner.h"
#include "enemies/police_man_ai.h"
#include "enemies/police_man_kick_start.h"
#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation_world.h"

namespace mc {

MC_REFLECT(PoliceCar) {
  t.field("Target", &PoliceCar::Target)
      .field("navAgent", &PoliceCar::navAgent)
      .field("CarAnim", &PoliceCar::CarAnim)
      .field("distance", &PoliceCar::distance)
      .field("TargetDistance", &PoliceCar::TargetDistance)
      .field("ReachedOnce", &PoliceCar::ReachedOnce)
      .field("PrevPos", &PoliceCar::PrevPos)
      .field("StopThisNonsense", &PoliceCar::StopThisNonsense)
      .field("PoliceMan", &PoliceCar::PoliceMan)
      .field("SpawnPoint", &PoliceCar::SpawnPoint)
      .field("PAIS", &PoliceCar::PAIS)
      .field("ParkedObstacle", &PoliceCar::ParkedObstacle);
}

namespace {

// Stop points are chosen once the car is this many reach radii from its target, and again when
// the target has moved this far from where they were chosen.
constexpr float kChooseWithinReaches = 3;
constexpr float kTargetMoved = 2;
// Room kept round the stop point inside the reach radius, and between two cars' stop points
// (a car's length and a little).
constexpr float kReachMargin = 2;
constexpr float kCarSpacing = 6;
constexpr int kBearings = 24;  // candidate directions round the target, every 15 degrees
constexpr float kSnapRange = 1;

}  // namespace

void PoliceCar::start() {
  StopThisNonsense = false;
}

void PoliceCar::update() {
  if (StopThisNonsense) {
    park();
    return;
  }
  const Vector3 position = transform().position();
  if (Target) {
    distance = mc::distance(position, Target->transform().position());
    if (distance < TargetDistance)
      ReachedOnce = true;
    else if (distance > TargetDistance)
      ReachedOnce = false;
    if (ReachedOnce && mc::distance(PrevPos, position) == 0) release();
    if (navAgent) {
      chooseStopPoint(Target->transform().position(), position);
      navAgent->setDestination(hasStopPoint_ ? stopPoint_ : Target->transform().position());
    }
  }
  PrevPos = position;
}

void PoliceCar::park() {
  hasStopPoint_ = false;  // from now on other cars keep clear of where it stands
  if (navAgent) world().destroy(*navAgent);
  if (ParkedObstacle) ParkedObstacle->setEnabled(true);
  if (PAIS) std::erase(PAIS->PoliceCarAIs, Ref<PoliceCar>(this));
  world().destroy(*this);
}

// Cars that all drove to the target itself were held off by the first to arrive and slid round
// it for many seconds; a stop point of its own lets each car come to rest beside the others.
void PoliceCar::chooseStopPoint(Vector3 target, Vector3 position) {
  if (mc::distance(position, target) > kChooseWithinReaches * TargetDistance) {
    hasStopPoint_ = false;
    return;
  }
  if (hasStopPoint_ && mc::distance(stopAnchor_, target) < kTargetMoved) return;
  hasStopPoint_ = false;
  // Anywhere within the stopping distance of the stop point is within reach.
  float ring = TargetDistance - std::max(navAgent->stoppingDistance, 0.0f) - kReachMargin;
  if (ring <= 0) ring = TargetDistance / 2;
  if (ring <= 0) return;
  const float towardCar = std::atan2(position.z - target.z, position.x - target.x);
  NavigationWorld& nav = world().system<NavigationWorld>();
  for (int i = 0; i < kBearings; ++i) {
    const int side = (i + 1) / 2 * (i % 2 ? 1 : -1);  // 0, +1, -1, +2, -2, ...
    const float bearing = towardCar + static_cast<float>(side) * (2 * kPi / kBearings);
    const Vector3 candidate =
        target + Vector3(std::cos(bearing) * ring, 0, std::sin(bearing) * ring);
    Vector3 onMesh;
    if (!nav.reachable(*navAgent, candidate, kSnapRange, onMesh)) continue;
    if (mc::distance(onMesh, target) >= TargetDistance - kReachMargin) continue;
    if (!clearOfOtherCars(onMesh)) continue;
    hasStopPoint_ = true;
    stopPoint_ = onMesh;
    stopAnchor_ = target;
    return;
  }
}

bool PoliceCar::clearOfOtherCars(Vector3 point) const {
  for (Object* other : world().findAllWithTag("PoliceCar")) {
    if (other == &object()) continue;
    const PoliceCar* car = other->getComponent<PoliceCar>();
    // A car still driving is kept from the stop point it heads for, a parked one from itself.
    const Vector3 taken =
        car && car->hasStopPoint_ ? car->stopPoint_ : other->transform().position();
    if (mc::distance(point, taken) < kCarSpacing) return false;
  }
  return true;
}

void PoliceCar::release() {
  StopThisNonsense = true;
  if (CarAnim) CarAnim->setTrigger("Open");
  const Transform& door = SpawnPoint ? SpawnPoint->transform() : transform();
  Object* man = world().instantiate(PoliceMan, door.position(), door.rotation());
  PoliceManKickStart* kick = man ? man->getComponent<PoliceManKickStart>() : nullptr;
  if (!kick) return;
  kick->Target = Target;
  if (kick->PolicManAi) {
    kick->PolicManAi->PAIS = PAIS;
    if (PAIS) PAIS->PoliceManAIs.push_back(kick->PolicManAi);
  }
  kick->setOriginCar(*this);
}

void PoliceCar::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!navAgent) ctx.error(path + ".navAgent", "expected the car's NavAgent");
  if (!CarAnim) ctx.error(path + ".CarAnim", "expected the car's Animator");
  if (!SpawnPoint) ctx.error(path + ".SpawnPoint", "expected the door point object");
  if (!PoliceMan)
    ctx.error(path + ".PoliceMan", "expected the police man template");
  else if (!PoliceMan.asset->root().getComponent<PoliceManKickStart>())
    ctx.error(path + ".PoliceMan",
              "expected a template with a PoliceManKickStart, found " + PoliceMan.asset->name());
}

}  // namespace mc

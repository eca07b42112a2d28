/*
 * Keeps a population of cars around a moving target by pruning one shared list and then topping it
 * up. Each update first forgets lost cars, then destroys far unseen ones, and only then compares
 * what is left with the limits. A spawn attempt draws a random place on a random loop and gives up
 * at the first test it fails; the next attempt draws afresh. The same sight test guards both ends,
 * so cars neither appear nor vanish in front of the main camera during these updates.
 */
#include "platform/kits/traffic/traffic_manager.h"

#include <algorithm>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace mc {

MC_REFLECT(TrafficManager) {
  t.field("carTemplates", &TrafficManager::carTemplates)
      .field("loops", &TrafficManager::loops)
      .field("target", &TrafficManager::target)
      .field("carCount", &TrafficManager::carCount)
      .field("spawnDistance", &TrafficManager::spawnDistance)
      .field("keepDistance", &TrafficManager::keepDistance)
      .field("removeDistance", &TrafficManager::removeDistance)
      .field("carSpacing", &TrafficManager::carSpacing)
      .field("spawnTries", &TrafficManager::spawnTries)
      .field("cars", &TrafficManager::cars)
      .method("Clear", &TrafficManager::Clear);
}

namespace {

// Points of a car the camera could see: its bumpers at roof height.
constexpr float kCarHalfLength = 2.5f;
constexpr float kRoofHeight = 1.6f;
// A little beyond the screen's edge counts as in sight, so no car pops in at the border.
constexpr float kScreenMargin = 1.15f;
// Wrecks beyond this many times `carCount` stop new spawns (the player wrecks faster than
// they are taken away).
constexpr size_t kMostCars = 2;

}  // namespace

void TrafficManager::awake() {
  // Mixing in the object's id gives managers on different objects their own sequences under the
  // same world seed.
  random_.setSeed(world().settings().seed * 0x9e3779b97f4a7c15ull ^ object().id());
}

void TrafficManager::update() {
  // Has to come before removeFar(), which follows every reference without a null check.
  dropGone();
  // With no target there is no centre to measure from, so the cars already kept are left alone and
  // none are added.
  if (!target) return;
  const Vector3 centre = target->transform().position();
  removeFar(centre);
  // With carCount at 20, spawning pauses at 20 driving cars or at 40 kept ones, wrecks included. A
  // carCount of 0 or below always stops at the first test, before the cast to an unsigned size
  // could matter.
  if (drivingCount() >= carCount || cars.size() >= kMostCars * static_cast<size_t>(carCount))
    return;
  // At most one car is added per frame. If every try fails, the shortage simply carries over to
  // the next frame.
  for (int i = 0; i < spawnTries; ++i)
    if (spawnOne(centre)) return;
}

void TrafficManager::Clear() {
  // Scripts can call this between updates, when a car may already be gone but dropGone() has not
  // yet run, hence the null check.
  for (const Ref<TrafficCar>& c : cars)
    if (c) world().destroy(c->object());
  cars.clear();
}

int TrafficManager::drivingCount() const {
  return static_cast<int>(std::count_if(
      cars.begin(), cars.end(), [](const Ref<TrafficCar>& c) { return c && c->driving(); }));
}

// A car hidden by game code (a pick-up replaced it with its wreck) is given up for good.
void TrafficManager::dropGone() {
  // Dropping a hidden car only ends the bookkeeping: its object is not destroyed here, and later
  // calls of removeFar() and Clear() no longer reach it.
  std::erase_if(cars,
                [](const Ref<TrafficCar>& c) { return !c || !c->object().activeInHierarchy(); });
}

void TrafficManager::removeFar(Vector3 centre) {
  std::erase_if(cars, [&](const Ref<TrafficCar>& c) {
    const Transform& t = c->transform();
    // Distance is tested first, so the sight test with its raycasts runs only for cars beyond
    // removeDistance.
    if (distance(t.position(), centre) <= removeDistance || inSight(t.position(), t.forward()))
      return false;
    world().destroy(c->object());
    return true;
  });
}

bool TrafficManager::spawnOne(Vector3 centre) {
  if (carTemplates.empty() || loops.empty()) return false;
  Random& random = random_;
  // The integer range must exclude its upper end, because the result is used directly as an index.
  TrafficLoop* loop = loops[random.range(0, static_cast<int>(loops.size()))].get();
  if (!loop) return false;
  const LanePath& lane = loop->lane();
  if (lane.empty()) return false;
  const LanePath::Place place = lane.at(random.range(0.0f, lane.totalLength()));
  const Vector3 heading = lane.direction(place.segment);
  const float away = distance(place.point, centre);
  // With the defaults a car is placed 40 to 140 m away and removed only beyond 170 m, and the 30 m
  // between keeps a fresh car from being removed straight away.
  if (away < spawnDistance || away > keepDistance) return false;
  if (!clearAt(place.point) || inSight(place.point, heading)) return false;
  const TemplateRef& pick = carTemplates[random.range(0, static_cast<int>(carTemplates.size()))];
  Object* made = world().instantiate(pick, place.point, Quaternion::lookRotation(heading));
  TrafficCar* car = made ? made->getComponent<TrafficCar>() : nullptr;
  if (!car) return false;
  car->loop = loop;
  // The car has to start on the segment it was placed on, as its heading was taken from there.
  car->segment = place.segment;
  cars.emplace_back(car);
  return true;
}

bool TrafficManager::clearAt(Vector3 point) const {
  for (const Ref<TrafficCar>& c : cars)
    if (c && distance(c->transform().position(), point) < carSpacing) return false;
  // Catches bodies that are not in the list, such as the player's vehicle. With carSpacing 12 the
  // sphere has a radius of 6 m and its centre 6 m up, so it just reaches down to the point.
  // Colliders without a rigid body, like those of fixed scenery, do not block the place.
  const auto touching = world().system<PhysicsWorld>().overlapSphere(
      point + Vector3::up() * (carSpacing / 2), carSpacing / 2);
  return std::none_of(touching.begin(), touching.end(),
                      [](const Collider* c) { return c->attachedRigidbody() != nullptr; });
}

bool TrafficManager::inSight(Vector3 position, Vector3 heading) const {
  const Camera* camera = Camera::main(world());
  // Without a main camera everything counts as unseen, which leaves distance alone to decide on
  // removals.
  if (!camera) return false;
  const Vector3 eye = camera->transform().position();
  const PhysicsWorld& physics = world().system<PhysicsWorld>();
  for (const float end : {-kCarHalfLength, kCarHalfLength}) {
    const Vector3 p = position + heading * end + Vector3::up() * kRoofHeight;
    const Vector3 view = camera->worldToCameraMatrix().multiplyPoint3x4(p);
    // A bumper point outside the clip range cannot be drawn; the other bumper may still be, so the
    // loop goes on.
    if (view.z < camera->nearClipPlane || view.z > camera->farClipPlane) continue;
    const Vector3 ndc = camera->projectionMatrix().multiplyPoint(view);
    if (std::abs(ndc.x) > kScreenMargin || std::abs(ndc.y) > kScreenMargin) continue;
    const Vector3 toPoint = p - eye;
    const auto hit = physics.raycast(eye, toPoint, toPoint.magnitude());
    // A hit on a rigid body does not count as cover: it may be the car itself, or something that
    // soon moves away.
    if (!hit || hit->rigidBody) return true;  // nothing fixed in between
  }
  return false;
}

void TrafficManager::onValidate(LoadContext& ctx, const std::string& path) const {
  if (carTemplates.empty()) ctx.error(path + ".carTemplates", "expected at least one car template");
  for (size_t i = 0; i < carTemplates.size(); ++i) {
    const TemplateRef& t = carTemplates[i];
    if (!t) continue;
    const Object& root = t.asset->root();
    if (!root.getComponent<TrafficCar>() || !root.getComponent<RigidBody>())
      ctx.error(path + ".carTemplates[" + std::to_string(i) + "]",
                "expected a template with a TrafficCar and a RigidBody, found " + t.asset->name());
  }
  if (loops.empty()) ctx.error(path + ".loops", "expected at least one TrafficLoop");
  for (size_t i = 0; i < loops.size(); ++i)
    if (!loops[i]) ctx.error(path + ".loops[" + std::to_string(i) + "]", "expected a TrafficLoop");
  if (carCount < 0) ctx.error(path + ".carCount", "expected 0 or more cars");
  // Negating the whole chain also reports a NaN distance, since any comparison with NaN is false.
  if (!(spawnDistance <= keepDistance && keepDistance <= removeDistance))
    ctx.error(path, "expected spawnDistance <= keepDistance <= removeDistance");
}

}  // namespace mc

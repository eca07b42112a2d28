#include "platform/kits/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace mc {

MC_REFLECT(TrafficCar) {
  t.field("wreckTemplate", &TrafficCar::wreckTemplate)
      .field("loop", &TrafficCar::loop)
      .field("cruiseSpeed", &TrafficCar::cruiseSpeed)
      .field("turnSpeed", &TrafficCar::turnSpeed)
      .field("acceleration", &TrafficCar::acceleration)
      .field("braking", &TrafficCar::braking)
      .field("grip", &TrafficCar::grip)
      .field("steerRate", &TrafficCar::steerRate)
      .field("lookAhead", &TrafficCar::lookAhead)
      .field("stopGap", &TrafficCar::stopGap)
      .field("senseRadius", &TrafficCar::senseRadius)
      .field("senseMask", &TrafficCar::senseMask)
      .field("wreckTilt", &TrafficCar::wreckTilt)
      .field("wreckOffLane", &TrafficCar::wreckOffLane)
      .field("wrecked", &TrafficCar::wrecked)
      .field("segment", &TrafficCar::segment)
      .method("wreck", &TrafficCar::wreck);
}

namespace {

// A car lifted this far over its lane has no grip (thrown, or driven up onto something).
constexpr float kAirborne = 1;
// A car turned this far from the way its lane leads was spun round: it does not drive back.
constexpr float kSpunRound = 135 * kDeg2Rad;
// Heading error to turn rate, per second; and the most the turn rate changes per second.
constexpr float kSteerGain = 3;
constexpr float kYawAcceleration = 10;
// Corners are approached at half the braking, as a driver would.
constexpr float kCornerBraking = 0.5f;
// Corners closer than this are taken as one.
constexpr float kCloseCorners = 10;
// The tightest turn a car makes, in metres of radius.
constexpr float kTurnRadius = 2.5f;
// Metres swept ahead beyond the stopping distance, so a car sees a queue before it must brake.
constexpr float kSenseSlack = 4;
constexpr float kRoadClearance = 0.15f;
constexpr float kBumperGap = 0.05f;

Vector3 flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Crossing traffic: bodies moving faster than this, across our way at more than about 37
// degrees, within this many seconds of the crossing point, and a crossing this wide.
constexpr float kMovingSpeed = 1;
constexpr float kAcross = 0.8f;
constexpr float kLookSeconds = 3;
constexpr float kCrossingHalfWidth = 2.5f;  // half a lane
// Room kept before the first lane of a crossing when waiting for it, and the radius round a
// crossing point in which a body across the way holds it.
constexpr float kStopLine = 1;
constexpr float kHeldWithin = 2.5f;

float across(Vector3 a, Vector3 b) {
  return a.x * b.z - a.z * b.x;
}

}  // namespace

void TrafficCar::start() {
  body_ = getComponent<RigidBody>();
  physics_ = &world().system<PhysicsWorld>();
  if (auto* box = getComponent<BoxCollider>()) {
    const Vector3 scale = transform().lossyScale();
    halfLength_ = box->size().z * std::abs(scale.z) / 2 + std::abs(box->center().z * scale.z);
    centreHeight_ = box->center().y * std::abs(scale.y);
  }
  if (auto* shell = getComponent<Collider>(); shell && !wrecked) {
    // Its wheels roll: the body does not rub on the road while it drives (grip and braking are
    // the driver's), only once it is a wreck.
    shell_ = shell;
    bodyMaterial_ = shell->material();
    PhysicsMaterial rolling = bodyMaterial_;
    rolling.friction = 0;
    rolling.frictionCombine = Combine::Minimum;
    shell->setMaterial(rolling);
  }
  if (loop) join(*loop);
}

void TrafficCar::wreck() {
  wrecked = true;
  if (shell_) shell_->setMaterial(bodyMaterial_);
  shell_.reset();
}

void TrafficCar::join(TrafficLoop& onLoop) {
  loop = &onLoop;
  const LanePath& lane = onLoop.lane();
  const Vector3 p = transform().position();
  float best = kInfinity;
  for (int s = 0; s < lane.segments(); ++s) {
    const LanePath::Place place = lane.follow(s, p);
    if (place.segment == s && std::abs(place.side) < best) {
      best = std::abs(place.side);
      segment = s;
    }
  }
}

void TrafficCar::fixedUpdate() {
  if (!driving() || !body_ || body_->isKinematic()) return;
  const LanePath& lane = loop->lane();
  if (!lane.empty()) drive(lane);
}

void TrafficCar::drive(const LanePath& lane) {
  const Transform& t = transform();
  const Vector3 p = t.position();
  if (t.up().y < std::cos(wreckTilt * kDeg2Rad)) return wreck();
  const LanePath::Place place = lane.follow(segment, p);
  segment = place.segment;
  if (std::abs(place.side) > wreckOffLane || std::abs(p.y - place.point.y) > wreckOffLane)
    return wreck();
  const Vector3 forward = flat(t.forward()).normalized();
  const Vector3 right{forward.z, 0, -forward.x};
  const Vector3 toAim = flat(lane.ahead(place, lookAhead) - p).normalized();
  const float headingError =
      std::atan2(cross(forward, toAim).y, dot(forward, toAim));  // + turns toward +x
  if (std::abs(headingError) > kSpunRound) return wreck();
  if (p.y - place.point.y > kAirborne) return;

  const float dt = time().fixedDeltaTime;
  const Vector3 velocity = body_->velocity();
  const float speed = dot(velocity, forward);
  // Turning needs speed, as with wheels.
  const float maxTurn =
      std::min(steerRate * kDeg2Rad, std::max(std::abs(speed), 0.5f) / kTurnRadius);
  Vector3 spin = body_->angularVelocity();
  const float wantedTurn = clamp(headingError * kSteerGain, -maxTurn, maxTurn);
  spin.y += clamp(wantedTurn - spin.y, -kYawAcceleration * dt, kYawAcceleration * dt);
  body_->setAngularVelocity(spin);

  // The next crossing of other lanes. Crossing traffic is looked for only before one (a few
  // seconds ahead); near it the sweep ahead must also see whether the lane beyond has room.
  const float stopping = std::max(speed, 0.0f) * std::max(speed, 0.0f) / (2 * braking);
  const float near = halfLength_ + kCrossingHalfWidth + stopping + kSenseSlack;
  const float look = std::max(speed, turnSpeed) * kLookSeconds + halfLength_;
  LanePath::Run run;
  const bool crossingAhead = lane.nextRun(place, std::max(near, look), run);
  const bool crossingNear = crossingAhead && run.entry <= near;
  const float reach = crossingNear ? run.exit + kCrossingHalfWidth + 3 * halfLength_ + stopGap : 0;
  float bodyAhead = kInfinity;
  const float clear = clearSpeed(speed, reach, bodyAhead);
  targetSpeed_ = std::min({cruiseSpeed, cornerSpeed(lane, place), clear,
                           crossingAhead ? crossingSpeed(speed, look) : kInfinity,
                           crossingNear ? runSpeed(run, bodyAhead) : kInfinity});
  const float push = clamp(targetSpeed_ - speed, -braking * dt, acceleration * dt);
  const float slip = dot(velocity, right);
  const float hold = clamp(-slip, -grip * dt, grip * dt);
  body_->addForce(forward * push + right * hold, ForceMode::VelocityChange);
}

// Corners in quick succession (a turn round at the end of a road) count as one sharper corner:
// up to a right angle the speed falls from cruising to `turnSpeed`, beyond it further.
float TrafficCar::cornerSpeed(const LanePath& lane, const LanePath::Place& place) const {
  float turn = lane.turnAfter(place.segment);
  if (lane.length(place.segment + 1) < kCloseCorners) turn += lane.turnAfter(place.segment + 1);
  const float atCorner = turn <= kPi / 2 ? lerp(cruiseSpeed, turnSpeed, turn / (kPi / 2))
                                         : turnSpeed * (kPi / 2) / turn;
  const float toCorner = std::max(lane.length(place.segment) - place.along, 0.0f);
  return std::sqrt(atCorner * atCorner + 2 * braking * kCornerBraking * toCorner);
}

// The fastest it may go and still stop `stopGap` short of a body ahead, given how fast that
// body moves away. `bodyAhead`: metres from the car's centre to that body.
float TrafficCar::clearSpeed(float speed, float reach, float& bodyAhead) const {
  const Transform& t = transform();
  const Vector3 forward = flat(t.forward()).normalized();
  // The sweep starts just ahead of the bumper: a sphere that began inside the car's own box
  // costs Bullet a penetration solve every step. A body already in that first sphere is too
  // close to drive on. Clear of the road too: a sweep that grazed it would stop at the seam of
  // the next ground tile.
  const float ahead = halfLength_ + senseRadius + kBumperGap;
  const Vector3 from = t.position() + forward * ahead +
                       Vector3::up() * std::max(centreHeight_, senseRadius + kRoadClearance);
  for (const Collider* c : physics_->overlapSphere(from, senseRadius, senseMask)) {
    if (c->attachedRigidbody() && c->attachedRigidbody() != body_.get()) {
      bodyAhead = halfLength_;
      return 0;
    }
  }
  const float stopping = speed > 0 ? speed * speed / (2 * braking) : 0;
  reach = std::max(reach, halfLength_ + stopGap + stopping + kSenseSlack) - ahead;
  const auto hit = physics_->sphereCast(from, senseRadius, forward, reach, senseMask);
  if (!hit || !hit->rigidBody) return kInfinity;
  bodyAhead = ahead + hit->distance + senseRadius;
  const float room = bodyAhead - halfLength_ - stopGap;
  if (room <= 0) return 0;
  const float away = std::max(dot(hit->rigidBody->velocity(), forward), 0.0f);
  return std::sqrt(2 * braking * room + away * away);
}

// Bodies that cross its way ahead: the one that reaches the crossing later gives way, stopping
// short of the other's path until it has passed (the other does the same sums and goes on).
float TrafficCar::crossingSpeed(float speed, float look) const {
  const Transform& t = transform();
  const Vector3 p = flat(t.position());
  const Vector3 forward = flat(t.forward()).normalized();
  const auto near =
      physics_->overlapSphere(t.position() + forward * (look / 2), look / 2 + 4, senseMask);
  float allowed = kInfinity;
  const RigidBody* last = nullptr;
  for (const Collider* c : near) {
    const RigidBody* other = c->attachedRigidbody();
    if (!other || other == body_.get() || other == last) continue;
    last = other;
    const Vector3 v = flat(other->velocity());
    const float otherSpeed = v.magnitude();
    if (otherSpeed < kMovingSpeed) continue;  // standing bodies are for the sweep ahead
    const Vector3 way = v / otherSpeed;
    const float sine = across(forward, way);
    if (std::abs(dot(forward, way)) > kAcross || sine == 0) continue;
    const Vector3 d = flat(other->transform().position()) - p;
    const float mine = across(d, way) / sine;                    // metres to the crossing point
    const float theirs = across(d, forward) / sine;              // theirs to it
    if (mine - halfLength_ < kCrossingHalfWidth) continue;       // already in it: clear it
    if (theirs < -(kCrossingHalfWidth + halfLength_)) continue;  // it has passed
    const float myTime = mine / std::max(speed, kMovingSpeed);
    const float theirTime = std::max(theirs, 0.0f) / otherSpeed;
    if (myTime > kLookSeconds || theirTime >= myTime) continue;
    const float room = mine - halfLength_ - kCrossingHalfWidth - kStopLine;
    allowed = std::min(allowed, std::sqrt(2 * braking * std::max(room, 0.0f)));
  }
  return allowed;
}

// A crossing of other lanes is entered only when no body across the way stands in it and the
// lane beyond has room for the whole car: a car never waits inside a crossing, where it would
// hold up the crossing traffic that holds up the cars in front of it.
float TrafficCar::runSpeed(const LanePath::Run& run, float bodyAhead) const {
  const float front = run.entry - halfLength_;
  if (front < kCrossingHalfWidth) return kInfinity;  // in it already: drive on through
  const float room = front - kCrossingHalfWidth - kStopLine;
  const float waiting = std::sqrt(2 * braking * std::max(room, 0.0f));
  if (bodyAhead < run.exit + kCrossingHalfWidth + 3 * halfLength_ + stopGap) return waiting;
  const Vector3 forward = flat(transform().forward()).normalized();
  for (int i = 0; i < std::min(run.count, 8); ++i) {
    for (const Collider* c :
         physics_->overlapSphere(run.points[i] + Vector3::up(), kHeldWithin, senseMask)) {
      const RigidBody* other = c->attachedRigidbody();
      if (!other || other == body_.get()) continue;
      if (std::abs(dot(flat(other->transform().forward()).normalized(), forward)) < kAcross)
        return waiting;
    }
  }
  return kInfinity;
}

void TrafficCar::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!getComponent<RigidBody>()) {
    const std::string component =
        path.ends_with(".fields") ? path.substr(0, path.size() - 7) : path;
    ctx.error(component, "expected a RigidBody on the traffic car's object (it drives as a body)");
  }
  const std::pair<const char*, float> positive[] = {
      {"cruiseSpeed", cruiseSpeed}, {"turnSpeed", turnSpeed}, {"acceleration", acceleration},
      {"braking", braking},         {"grip", grip},           {"steerRate", steerRate}};
  for (const auto& [name, value] : positive)
    if (!(value > 0)) ctx.error(path + "." + name, "expected a value above 0");
  if (lookAhead < 0 || stopGap < 0 || senseRadius < 0)
    ctx.error(path, "expected lookAhead, stopGap and senseRadius of 0 or more");
}

}  // namespace mc

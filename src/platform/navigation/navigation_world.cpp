#include "platform/navigation/navigation_world.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_focus.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/render/camera.h"

namespace mc {

namespace {

static_assert(std::is_standard_layout_v<Vector3> && sizeof(Vector3) == 3 * sizeof(float));
static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));

constexpr int kInitialCapacity = 128;
constexpr float kMaxAgentRadius = 2.0f;  // sizes the crowd's neighbour grid
constexpr int kQueryNodes = 2048;
constexpr float kTargetTolerance = 0.01f;  // metres; a corridor end this close is the target
// An agent this close to its stopping distance and slower than the rest speed stops exactly;
// it sets off again once the path grows longer than the stopping distance by the margin.
constexpr float kArriveTolerance = 0.02f;
constexpr float kRestSpeed = 0.1f;
constexpr float kRestLeaveMargin = 0.1f;
// An agent slower than the rest speed this long with its path's end in sight rests too.
constexpr float kBlockedTime = 0.5f;
// An agent this close to its stopping distance that gets no nearer by the progress in the
// blocked time rests too: the crowd's separation from its neighbours can slide it round its
// destination at a constant path length, never slow enough for the rest speed.
constexpr float kNearStop = 0.5f;
constexpr float kProgress = 0.01f;
// An agent this close to the edge of an obstacle that stands on its destination rests.
constexpr float kHeldOffMargin = 0.25f;
// Braking plans with this share of the acceleration: the rest turns the velocity round the
// path's last corners, which the crowd takes from the same budget.
constexpr float kBrakeShare = 0.5f;
// The crowd's avoidance settings for agents the player sees from afar: fewer directions, one
// ring and fewer refinements than the full sampling (type 0, the crowd's default).
constexpr unsigned char kReducedType = 1;
constexpr unsigned char kReducedDivs = 5;
constexpr unsigned char kReducedRings = 1;
constexpr unsigned char kReducedDepth = 3;
// How far past the screen's edge an agent still counts as seen.
constexpr float kViewMargin = 0.2f;

const float* ptr(const Vector3& v) {
  return &v.x;
}
Vector3 vec(const float* p) {
  return {p[0], p[1], p[2]};
}

bool searching(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// How far from a point the agent and its destinations snap onto the mesh.
Vector3 snapExtents(const NavAgent& a) {
  const float horizontal = std::max(2 * a.radius, 0.0f) + 1;
  return {horizontal, std::max(a.height, 0.0f) + 1, horizontal};
}

const dtQueryFilter& defaultFilter() {
  static const dtQueryFilter filter;
  return filter;
}

uint64_t nearestPoly(const dtNavMeshQuery& query, Vector3 point, Vector3 extents, Vector3& hit) {
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(
          query.findNearestPoly(ptr(point), ptr(extents), &defaultFilter(), &ref, nearest)))
    return 0;
  if (ref) hit = vec(nearest);
  return ref;
}

}  // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world) {}

NavigationWorld::~NavigationWorld() {
  for (NavAgent* a : agents_) {
    a->nav_ = nullptr;
    a->crowdIndex_ = -1;
  }
  for (NavObstacle* o : obstacles_) {
    o->nav_ = nullptr;
    o->crowdIndex_ = -1;
  }
  for (NavFocus* f : focuses_) f->nav_ = nullptr;
}

bool NavigationWorld::build(const NavBuildSettings& settings, const std::vector<NavBox>& boxes,
                            const Object* context) {
  clear();
  std::string error;
  NavMeshHandle mesh = NavMeshBuilder::build(settings, boxes, error);
  return use(settings, std::move(mesh), error, context);
}

bool NavigationWorld::load(const NavBuildSettings& settings, const std::vector<uint8_t>& tile,
                           const Object* context) {
  clear();
  std::string error;
  NavMeshHandle mesh = NavMeshBuilder::load(tile, error);
  return use(settings, std::move(mesh), error, context);
}

bool NavigationWorld::use(const NavBuildSettings& settings, NavMeshHandle mesh,
                          const std::string& buildError, const Object* context) {
  std::string error = buildError;
  NavQueryHandle query(mesh ? dtAllocNavMeshQuery() : nullptr);
  if (mesh && (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))) {
    mesh.reset();
    error = "query";
  }
  if (!mesh) {
    world_.log().error("Navigation mesh not built: " + error, context);
    return false;
  }
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  settings_ = settings;
  int capacity = kInitialCapacity;
  while (capacity < crowdMembers()) capacity *= 2;
  resetCrowd(capacity);
  if (crowd_) ++buildCount_;
  return crowd_ != nullptr;
}

void NavigationWorld::clear() {
  // The crowd and query point into the mesh, so they go first.
  crowd_.reset();
  crowdCapacity_ = 0;
  query_.reset();
  mesh_.reset();
  for (NavAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->velocity_ = Vector3::zero();
    if (a->hasDestination_) a->destinationDirty_ = true;
  }
  for (NavObstacle* o : obstacles_) o->crowdIndex_ = -1;
}

bool NavigationWorld::samplePosition(Vector3 point, float range, Vector3& hit) const {
  if (!query_) return false;
  return nearestPoly(*query_, point, Vector3(range, range, range), hit) != 0;
}

void NavigationWorld::resetCrowd(int capacity) {
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_.get())) {
    world_.log().error("Navigation crowd not created for " + std::to_string(capacity) + " agents");
    crowd_.reset();
    crowdCapacity_ = 0;
    return;
  }
  crowdCapacity_ = capacity;
  dtObstacleAvoidanceParams reduced = *crowd_->getObstacleAvoidanceParams(0);
  reduced.adaptiveDivs = kReducedDivs;
  reduced.adaptiveRings = kReducedRings;
  reduced.adaptiveDepth = kReducedDepth;
  crowd_->setObstacleAvoidanceParams(kReducedType, &reduced);
  for (NavAgent* a : agents_) {
    a->crowdIndex_ = -1;
    if (a->hasDestination_) a->destinationDirty_ = true;
  }
  for (NavObstacle* o : obstacles_) o->crowdIndex_ = -1;
  for (NavAgent* a : agents_) tryPlace(*a);
  for (NavObstacle* o : obstacles_) placeObstacle(*o);
}

void NavigationWorld::add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.nav_ = this;
  agent.crowdIndex_ = -1;
  agent.offMeshWarned_ = false;
  agent.velocity_ = Vector3::zero();
  agent.remainingDistance_ = 0;
  agent.remainingExact_ = false;
  agent.resting_ = false;
  if (!crowd_) return;
  if (crowdMembers() > crowdCapacity_)
    resetCrowd(crowdCapacity_ * 2);  // places every agent again, this one included
  else
    tryPlace(agent);
}

void NavigationWorld::remove(NavAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  std::erase(agents_, &agent);
  agent.nav_ = nullptr;
  agent.crowdIndex_ = -1;
  agent.hasDestination_ = false;
  agent.destinationDirty_ = false;
  agent.velocity_ = Vector3::zero();
  agent.remainingDistance_ = 0;
  agent.remainingExact_ = false;
}

void NavigationWorld::tryPlace(NavAgent& agent) {
  if (!crowd_) return;
  const Vector3 surface = agent.transform().position() - Vector3(0, agent.baseOffset, 0);
  Vector3 hit;
  if (nearestPoly(*query_, surface, snapExtents(agent), hit) && place(agent, hit)) return;
  if (agent.offMeshWarned_) return;
  agent.offMeshWarned_ = true;
  world_.log().warning("NavAgent is not on the navigation mesh", &agent.object());
}

bool NavigationWorld::place(NavAgent& agent, Vector3 surfacePoint) {
  dtCrowdAgentParams params;
  fillParams(agent, params, 0);
  const int index = crowd_->addAgent(ptr(surfacePoint), &params);
  if (index < 0) return false;
  agent.crowdIndex_ = index;
  agent.offMeshWarned_ = false;
  agent.resting_ = false;
  if (agent.hasDestination_) agent.destinationDirty_ = true;
  return true;
}

void NavigationWorld::fillParams(const NavAgent& agent, dtCrowdAgentParams& p, float dt) const {
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = agent.isStopped || agent.resting_
                   ? 0
                   : std::min(std::max(agent.speed, 0.0f), arrivalSpeed(agent, dt));
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.userData = const_cast<NavAgent*>(&agent);
  const auto avoidance = static_cast<Avoidance>(agent.avoidance_);
  p.obstacleAvoidanceType = avoidance == Avoidance::Reduced ? kReducedType : 0;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  if (avoidance != Avoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

// The speed from which the agent can still brake to rest at its stopping distance, moving one
// more frame at it first: v·dt + v²/2a = left. Before the path's end is in sight the measured
// distance runs straight from the last corner to the end, never longer than the path, so the
// agent may brake early but never late.
float NavigationWorld::arrivalSpeed(const NavAgent& agent, float dt) const {
  const float left = agent.remainingDistance_ - std::max(agent.stoppingDistance, 0.0f);
  if (left >= kInfinity) return kInfinity;
  if (left <= 0) return 0;
  const float a = kBrakeShare * std::max(agent.acceleration, 0.01f);
  return a * (std::sqrt(dt * dt + 2 * left / a) - dt);
}

bool NavigationWorld::setDestination(NavAgent& agent, Vector3 target) {
  if (!crowd_) return false;
  if (agent.crowdIndex_ < 0) tryPlace(agent);
  if (agent.crowdIndex_ < 0) return false;
  const Vector3 extents = snapExtents(agent);
  if (lastSnap_.build != buildCount_ || lastSnap_.target != target ||
      lastSnap_.extents != extents) {
    lastSnap_.poly = nearestPoly(*query_, target, extents, lastSnap_.onMesh);
    lastSnap_ = {target, extents, lastSnap_.onMesh, lastSnap_.poly, buildCount_};
  }
  const uint64_t poly = lastSnap_.poly;
  const Vector3 onMesh = lastSnap_.onMesh;
  if (!poly) return false;
  agent.destination_ = target;
  if (agent.hasDestination_ && poly == agent.destinationPoly_ && onMesh == agent.destinationOnMesh_)
    return true;
  agent.hasDestination_ = true;
  agent.destinationOnMesh_ = onMesh;
  agent.destinationPoly_ = poly;
  agent.destinationDirty_ = true;
  return true;
}

void NavigationWorld::resetPath(NavAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
  agent.remainingDistance_ = 0;
  agent.remainingExact_ = false;
  agent.resting_ = false;
}

bool NavigationWorld::warp(NavAgent& agent, Vector3 position) {
  if (!crowd_) return false;
  Vector3 hit;
  if (!nearestPoly(*query_, position, snapExtents(agent), hit)) return false;
  if (agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.velocity_ = Vector3::zero();
  agent.remainingExact_ = false;
  agent.resting_ = false;
  if (!place(agent, hit)) return false;
  agent.transform().setPosition(hit + Vector3(0, agent.baseOffset, 0));
  return true;
}

bool NavigationWorld::hasPath(const NavAgent& agent) const {
  return crowd_ && agent.crowdIndex_ >= 0 &&
         crowd_->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationWorld::pathPending(const NavAgent& agent) const {
  if (!crowd_ || agent.crowdIndex_ < 0) return false;
  return agent.destinationDirty_ || searching(crowd_->getAgent(agent.crowdIndex_)->targetState);
}

void NavigationWorld::add(NavObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
  obstacles_.push_back(&obstacle);
  obstacle.nav_ = this;
  obstacle.crowdIndex_ = -1;
  if (!crowd_) return;
  if (crowdMembers() > crowdCapacity_)
    resetCrowd(crowdCapacity_ * 2);
  else
    placeObstacle(obstacle);
}

void NavigationWorld::remove(NavObstacle& obstacle) {
  unplaceObstacle(obstacle);
  std::erase(obstacles_, &obstacle);
  obstacle.nav_ = nullptr;
}

// An obstacle is a crowd member that never wants to move: the others see it as a neighbour
// standing still, avoid it and are held off by it.
void NavigationWorld::placeObstacle(NavObstacle& o) {
  if (!crowd_) return;
  const Vector3 at = o.transform().position();
  o.placedFor_ = at;
  const float horizontal = std::max(2 * o.radius, 0.0f) + 1;
  Vector3 hit;
  const uint64_t poly =
      nearestPoly(*query_, at, {horizontal, std::max(o.height, 0.0f) + 1, horizontal}, hit);
  if (!poly) return;
  dtCrowdAgentParams p;
  fillParams(o, p);
  const int index = crowd_->addAgent(ptr(hit), &p);
  if (index < 0) return;
  o.crowdIndex_ = index;
  o.surface_ = hit;
  o.poly_ = poly;
}

void NavigationWorld::fillParams(NavObstacle& o, dtCrowdAgentParams& p) const {
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(o.radius, 0.01f);
  p.height = std::max(o.height, 0.01f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
}

void NavigationWorld::unplaceObstacle(NavObstacle& o) {
  if (crowd_ && o.crowdIndex_ >= 0) crowd_->removeAgent(o.crowdIndex_);
  o.crowdIndex_ = -1;
}

// Undoes the crowd's pushes: the obstacle stays where its object put it. The crowd resolves
// only part of an overlap each update, and none of it on the obstacle's side, so agents it
// finds inside are put back on its edge.
void NavigationWorld::holdObstacle(NavObstacle& o) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(o.crowdIndex_);
  dtVcopy(ag.npos, ptr(o.surface_));
  ag.corridor.reset(static_cast<dtPolyRef>(o.poly_), ag.npos);
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  for (int i = 0; i < ag.nneis; ++i) {
    dtCrowdAgent& other = *crowd_->getEditableAgent(ag.neis[i].idx);
    auto* agent = static_cast<NavAgent*>(other.params.userData);  // null for obstacles
    if (!other.active || !agent) continue;
    Vector3 away = vec(other.npos) - o.surface_;
    away.y = 0;
    const float reach = ag.params.radius + other.params.radius;
    const float apart = away.magnitude();
    if (apart >= reach + kHeldOffMargin || apart < 1e-4f) continue;
    // Its destination is inside: it could never arrive, so it stops where it is held off.
    Vector3 toEnd = agent->destinationOnMesh_ - o.surface_;
    toEnd.y = 0;
    if (agent->hasDestination_ && toEnd.magnitude() < reach) agent->heldOff_ = true;
    if (apart >= reach) continue;
    const Vector3 edge = vec(other.npos) + away * ((reach - apart) / apart);
    other.corridor.movePosition(ptr(edge), query_.get(),
                                crowd_->getFilter(other.params.queryFilterType));
    dtVcopy(other.npos, other.corridor.getPos());
  }
}

bool NavigationWorld::reachable(const NavAgent& agent, Vector3 point, float range,
                                Vector3& onMesh) const {
  if (!crowd_ || agent.crowdIndex_ < 0) return false;
  const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
  const dtPolyRef start = ag.corridor.getFirstPoly();
  Vector3 end;
  const auto endPoly =
      static_cast<dtPolyRef>(nearestPoly(*query_, point, Vector3(range, range, range), end));
  if (!start || !endPoly) return false;
  constexpr int kMaxPath = 256;
  dtPolyRef path[kMaxPath];
  int count = 0;
  const dtStatus status =
      query_->findPath(start, endPoly, ag.npos, ptr(end), &defaultFilter(), path, &count, kMaxPath);
  if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || count == 0 ||
      path[count - 1] != endPoly)
    return false;
  onMesh = end;
  return true;
}

void NavigationWorld::add(NavFocus& focus) {
  if (std::find(focuses_.begin(), focuses_.end(), &focus) == focuses_.end())
    focuses_.push_back(&focus);
  focus.nav_ = this;
}

void NavigationWorld::remove(NavFocus& focus) {
  std::erase(focuses_, &focus);
  focus.nav_ = nullptr;
}

NavigationWorld::Avoidance NavigationWorld::avoidance(const NavAgent& agent) const {
  return static_cast<Avoidance>(agent.avoidance_);
}

// Once a frame, before the agents' settings are filled in.
void NavigationWorld::updateAvoidance() {
  if (focuses_.empty()) {
    for (NavAgent* a : agents_) a->avoidance_ = static_cast<uint8_t>(Avoidance::Full);
    return;
  }
  const NavFocus& focus = *focuses_.front();
  const Vector3 centre = focus.transform().position();
  const float full = focus.fullRadius * focus.fullRadius;
  const float reduced = focus.reducedRadius * focus.reducedRadius;
  const Camera* camera = Camera::main(world_);
  const Matrix4x4 view = camera ? camera->worldToCameraMatrix() : Matrix4x4::identity();
  const Matrix4x4 projection = camera ? camera->projectionMatrix() : Matrix4x4::identity();
  auto seen = [&](Vector3 p) {
    if (!camera) return true;
    const Vector3 v = view.multiplyPoint3x4(p);
    if (v.z <= 0) return false;
    const Vector3 ndc = projection.multiplyPoint(v);
    return std::abs(ndc.x) <= 1 + kViewMargin && std::abs(ndc.y) <= 1 + kViewMargin;
  };
  for (NavAgent* a : agents_) {
    const Vector3 p = a->transform().position();
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    const float d = dx * dx + dz * dz;
    Avoidance level = Avoidance::Full;
    if (d > full) level = d <= reduced && seen(p) ? Avoidance::Reduced : Avoidance::None;
    a->avoidance_ = static_cast<uint8_t>(level);
  }
}

void NavigationWorld::animate(float dt) {
  if (!crowd_ || dt <= 0) return;
  updateAvoidance();
  for (NavObstacle* o : obstacles_) {
    if (o->crowdIndex_ >= 0 && o->transform().position() != o->placedFor_) unplaceObstacle(*o);
    if (o->crowdIndex_ < 0) placeObstacle(*o);
    if (o->crowdIndex_ >= 0) fillParams(*o, crowd_->getEditableAgent(o->crowdIndex_)->params);
  }
  for (NavAgent* a : agents_) {
    if (a->crowdIndex_ < 0) tryPlace(*a);
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent& ag = *crowd_->getEditableAgent(a->crowdIndex_);
    a->sinceSearch_ += dt;
    fillParams(*a, ag.params, dt);
    if (a->destinationDirty_) steer(*a, ag);
  }
  crowd_->update(dt, nullptr);
  for (NavObstacle* o : obstacles_)
    if (o->crowdIndex_ >= 0) holdObstacle(*o);
  for (NavAgent* a : agents_)
    if (a->crowdIndex_ >= 0) follow(*a, dt);
}

void NavigationWorld::steer(NavAgent& agent, dtCrowdAgent& ag) {
  // A search in flight finishes first; its end is where the new destination is applied.
  if (searching(ag.targetState)) return;
  const bool fresh = agent.sinceSearch_ < replanInterval_;
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && fresh && ag.corridor.getPathCount() > 0) {
    if (!ag.partial) {
      if (moveAlongCorridor(agent, ag)) {
        agent.destinationDirty_ = false;
        return;
      }
    } else if (agent.destinationPoly_ == ag.targetRef) {
      dtVcopy(ag.targetPos, ptr(agent.destinationOnMesh_));
      agent.destinationDirty_ = false;
      return;
    } else {
      return;  // a partial path is searched again once the replan interval is over
    }
  }
  search(agent);
}

bool NavigationWorld::moveAlongCorridor(const NavAgent& agent, dtCrowdAgent& ag) {
  const Vector3 target = agent.destinationOnMesh_;
  const dtQueryFilter* filter = crowd_->getFilter(ag.params.queryFilterType);
  if (!ag.corridor.moveTargetPosition(ptr(target), query_.get(), filter)) return false;
  const float* end = ag.corridor.getTarget();
  if (dtVdist2DSqr(end, ptr(target)) > kTargetTolerance * kTargetTolerance) return false;
  const dtPolyRef last = ag.corridor.getLastPoly();
  if (last != agent.destinationPoly_) {
    // Reached in plan view; make sure it is the same floor and not a deck above or below.
    float h = 0;
    if (dtStatusFailed(query_->getPolyHeight(last, ptr(target), &h)) ||
        std::abs(h - target.y) > settings_.maxClimb + settings_.cellHeight)
      return false;
  }
  ag.targetRef = last;
  dtVcopy(ag.targetPos, end);
  return true;
}

void NavigationWorld::search(NavAgent& agent) {
  crowd_->requestMoveTarget(agent.crowdIndex_, static_cast<dtPolyRef>(agent.destinationPoly_),
                            ptr(agent.destinationOnMesh_));
  ++pathSearches_;
  agent.sinceSearch_ = 0;
  agent.destinationDirty_ = false;
}

void NavigationWorld::follow(NavAgent& agent, float dt) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.crowdIndex_);
  if (ag.state == DT_CROWDAGENT_STATE_INVALID) {
    agent.velocity_ = Vector3::zero();
    return;
  }
  if (agent.resting_) hold(agent, ag);
  Transform& t = agent.transform();
  t.setPosition(vec(ag.npos) + Vector3(0, agent.baseOffset, 0));
  agent.velocity_ = vec(ag.vel);
  measureRemaining(agent, ag);
  updateRest(agent, ag, dt);
  const Vector3 heading(agent.velocity_.x, 0, agent.velocity_.z);
  if (heading.sqrMagnitude() > 1e-4f && agent.angularSpeed > 0)
    t.setRotation(Quaternion::rotateTowards(t.rotation(), Quaternion::lookRotation(heading),
                                            agent.angularSpeed * dt));
}

// A resting agent stays exactly where it stopped: the crowd's pushes of this update are undone.
void NavigationWorld::hold(NavAgent& agent, dtCrowdAgent& ag) {
  if (vec(ag.npos) != agent.restPosition_) {
    dtVcopy(ag.npos, ptr(agent.restPosition_));
    ag.corridor.movePosition(ag.npos, query_.get(), crowd_->getFilter(ag.params.queryFilterType));
  }
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

void NavigationWorld::updateRest(NavAgent& agent, const dtCrowdAgent& ag, float dt) {
  const float stop = std::max(agent.stoppingDistance, 0.0f) + kArriveTolerance;
  const bool onPath = ag.targetState == DT_CROWDAGENT_TARGET_VALID && agent.remainingExact_ &&
                      !agent.destinationDirty_ && !agent.isStopped;
  const bool heldOff = std::exchange(agent.heldOff_, false);
  if (agent.resting_) {
    if (!onPath || (agent.restHeldOff_ && !heldOff) ||
        agent.remainingDistance_ > std::max(stop, agent.restRemaining_) + kRestLeaveMargin)
      agent.resting_ = false;
    agent.slowFor_ = 0;
    agent.stuckFor_ = 0;
    agent.nearestRemaining_ = kInfinity;
    return;
  }
  const bool slow = agent.velocity_.magnitude() < kRestSpeed;
  agent.slowFor_ = onPath && slow ? agent.slowFor_ + dt : 0;
  if (!onPath || agent.remainingDistance_ > stop + kNearStop) {
    agent.nearestRemaining_ = kInfinity;
    agent.stuckFor_ = 0;
  } else if (agent.remainingDistance_ < agent.nearestRemaining_ - kProgress) {
    agent.nearestRemaining_ = agent.remainingDistance_;
    agent.stuckFor_ = 0;
  } else {
    agent.stuckFor_ += dt;
  }
  // Arrived; held off its stopping distance by agents that arrived first (slow) or pushed round
  // it (no nearer); or held off by an obstacle standing on its destination.
  const bool arrived = slow && agent.remainingDistance_ <= stop;
  const bool blocked = (slow && agent.slowFor_ >= kBlockedTime) || agent.stuckFor_ >= kBlockedTime;
  if (onPath && (arrived || blocked || heldOff)) {
    agent.resting_ = true;
    agent.restHeldOff_ = heldOff;
    agent.restPosition_ = vec(ag.npos);
    agent.restRemaining_ = agent.remainingDistance_;
    agent.stuckFor_ = 0;
    agent.nearestRemaining_ = kInfinity;
  }
}

// Sums the corner legs; exact when the path's end is among the corners (always near arrival).
void NavigationWorld::measureRemaining(NavAgent& agent, const dtCrowdAgent& ag) {
  agent.remainingExact_ = false;
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
    agent.remainingDistance_ = searching(ag.targetState) ? kInfinity : 0;
    return;
  }
  Vector3 at = vec(ag.npos);
  float length = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vector3 corner = vec(&ag.cornerVerts[static_cast<ptrdiff_t>(i) * 3]);
    length += distance(at, corner);
    at = corner;
  }
  const bool endSeen = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!endSeen) length += distance(at, vec(ag.corridor.getTarget()));
  agent.remainingDistance_ = length;
  agent.remainingExact_ = endSeen || ag.ncorners == 0;
}

}  // namespace mc

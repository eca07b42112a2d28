// A chase in a city of N police units: each a released car parked at its spawn point and a
// police man chasing a target that walks a loop of streets, his destination set every frame,
// his body and the car's on the physics layer. Through the game and engine layers, and the floor:
// the same bodies on Bullet alone and the same agents on DetourCrowd alone, in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "enemies/police_man_kick_start.h"
#include "frame_split.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/frame_profile.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_focus.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "raw_bullet_world.h"
#include "raw_crowd.h"

namespace mc {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.02f;
constexpr int kWarmupFrames = 240;
constexpr int kBlocks = 16;  // a 16 x 16 grid of 20 m blocks with 10 m streets: 480 m across
constexpr float kHalf = kBlocks * 15.0f;
constexpr float kTargetSpeed = 3.0f;

Vector3 blockCentre(int i, int j) {
  return {-kHalf + 15 + 30.0f * i, 0, -kHalf + 15 + 30.0f * j};
}

void buildCity(World& world) {
  Object& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().setSize({2 * kHalf, 1, 2 * kHalf});
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j) {
      Object& block = world.createObject("Block");
      block.transform().setPosition(blockCentre(i, j) + Vector3(0, 6, 0));
      block.addComponent<BoxCollider>().setSize({20, 12, 20});
    }
  world.createObject("NavSurface").addComponent<NavSurface>();
}

// A 60 m square of streets around the centre, walked at kTargetSpeed.
Vector3 targetAt(int frame) {
  const float s = std::fmod(frame * kFrame * kTargetSpeed, 240.0f);
  const int side = static_cast<int>(s / 60);
  const float u = s - side * 60 - 30;
  switch (side) {
    case 0:
      return {u, 0, -30};
    case 1:
      return {30, 0, u};
    case 2:
      return {-u, 0, 30};
    default:
      return {-30, 0, -u};
  }
}

// Spread evenly over the 30 inner street lines (x or z = -kHalf + 30 k), unit i on line i % 30,
// each line's units evenly along its length between the outer blocks' far edges, offset by half
// a gap: 200 and 2,000 units are the same chase at two densities.
constexpr int kLines = 2 * (kBlocks - 1);
Vector3 unitPoint(int i, int n) {
  const int perLine = (n + kLines - 1) / kLines;
  const int line = i % kLines;
  const int slot = i / kLines;
  const int pair = line / 2;
  const float length = 2 * kHalf - 40;
  const float along = -kHalf + 20 + length * (static_cast<float>(slot) + 0.5f) / perLine;
  const float at = -kHalf + 30.0f * static_cast<float>(pair + 1);
  return line % 2 ? Vector3(at, 0, along) : Vector3(along, 0, at);
}

// The police units through the game and engine layers.
class LayersChase {
 public:
  explicit LayersChase(int n) : world_(settings()) {
    buildCity(world_);
    target_ = &world_.createObject("Player");
    target_->setTag("Player");
    target_->addComponent<NavFocus>();
    // The game's view of the player: from behind and above, looking down the street.
    camera_ = &world_.createObject("Camera");
    camera_->setTag("MainCamera");
    camera_->addComponent<Camera>().fieldOfView = 50;
    const TemplateRef car{world_.templates().get("PoliceCar")};
    const TemplateRef man{world_.templates().get("PoliceMan")};
    for (int i = 0; i < n; ++i) {
      const Vector3 at = unitPoint(i, n);
      Object* parked = world_.instantiate(car, at, Quaternion::identity());
      world_.destroy(*parked->getComponent<PoliceCar>());
      world_.destroy(*parked->getComponent<NavAgent>());
      Object* m = world_.instantiate(man, at + Vector3(1.8f, 0, 0), Quaternion::identity());
      m->getComponent<Animator>()->play("GettingOutOfVehicle", 0, 0.99f);
      m->getComponent<PoliceManKickStart>()->Target = target_;
    }
    for (int i = 0; i < kWarmupFrames; ++i) step();
  }

  void step() {
    const Vector3 at = targetAt(frame_);
    const Vector3 ahead = targetAt(frame_ + 1) - at;
    ++frame_;
    target_->transform().setPosition(at);
    const Vector3 back = ahead.sqrMagnitude() > 0 ? ahead.normalized() * -20.0f : Vector3::zero();
    camera_->transform().setPosition(at + back + Vector3(0, 14, 0));
    camera_->transform().lookAt(at + Vector3(0, 5, 0));
    world_.frame(kFrame);
  }
  void setProfile(FrameProfile* profile) { world_.setProfile(profile); }
  // How many agents avoid at each level this frame.
  std::vector<int> avoidanceCounts() {
    std::vector<int> counts(3);
    for (NavAgent* a : world_.findObjectsOfType<NavAgent>())
      ++counts[static_cast<int>(nav().avoidance(*a))];
    return counts;
  }
  NavigationWorld& nav() { return world_.system<NavigationWorld>(); }

 private:
  static WorldSettings settings() {
    WorldSettings s;
    s.assetsDir = MECHCITY_ASSETS_DIR;
    return s;
  }

  World world_;
  Object* target_ = nullptr;
  Object* camera_ = nullptr;
  int frame_ = 0;
};

// The floor: the same mesh (built by the layer), crowd settings and bodies, on the libraries
// alone. Each agent's path is searched again at the layer's replan interval, once the search
// before has finished, as the layer does; every man's kinematic body follows his agent at each
// physics step; the parked cars are kinematic boxes.
class FloorChase {
 public:
  explicit FloorChase(int n)
      : n_(n),
        replanFrames_(static_cast<int>(
            std::lround(meshWorld_.system<NavigationWorld>().replanInterval() / kFrame))),
        searchedAt_(n, -replanFrames_) {
    buildCity(meshWorld_);
    crowd_->init(n, 2.0f, meshWorld_.system<NavigationWorld>().detourMesh());
    const dtCrowdAgentParams p = rawAgentParams(0.4f, 1.8f, 10, 3.5f);
    addStatic(&groundShape_, btVector3(0, -0.5f, 0));
    for (int i = 0; i < kBlocks; ++i)
      for (int j = 0; j < kBlocks; ++j) {
        const Vector3 c = blockCentre(i, j);
        addStatic(&blockShape_, btVector3(c.x, 6, c.z));
      }
    for (int i = 0; i < n; ++i) {
      const Vector3 at = unitPoint(i, n);
      cars_.push_back(kinematic(&carShape_, at + Vector3(0, 0.75f, 0)));
      cars_.back()->setActivationState(ISLAND_SLEEPING);
      const Vector3 manAt = at + Vector3(1.8f, 0, 0);
      crowd_->addAgent(&manAt.x, &p);
      men_.push_back(kinematic(&manShape_, manAt + Vector3(0, 0.9f, 0)));
      men_.back()->setActivationState(DISABLE_DEACTIVATION);
    }
    for (int i = 0; i < kWarmupFrames; ++i) step();
    split = {};
  }
  FloorChase(const FloorChase&) = delete;
  FloorChase& operator=(const FloorChase&) = delete;
  ~FloorChase() {
    for (auto& b : cars_) raw_.world.removeRigidBody(b.get());
    for (auto& b : men_) raw_.world.removeRigidBody(b.get());
    for (auto& o : statics_) raw_.world.removeCollisionObject(o.get());
  }

  void step() {
    const Vector3 target = targetAt(frame_);
    double t0 = FrameProfile::clock();
    requestPaths(target);
    double t1 = FrameProfile::clock();
    split.navigation += t1 - t0;
    for (accumulator_ += kFrame; accumulator_ >= kStep; accumulator_ -= kStep) {
      for (int i = 0; i < n_; ++i) {
        const float* pos = crowd_->getAgent(i)->npos;
        btTransform t(btQuaternion::getIdentity(), btVector3(pos[0], pos[1] + 0.9f, pos[2]));
        men_[i]->getMotionState() ? men_[i]->getMotionState()->setWorldTransform(t)
                                  : men_[i]->setWorldTransform(t);
      }
      raw_.world.stepSimulation(kStep, 0, kStep);
    }
    t0 = FrameProfile::clock();
    split.physics += t0 - t1;
    crowd_->update(kFrame, nullptr);
    split.navigation += FrameProfile::clock() - t0;
    ++frame_;
  }
  int64_t searches() const { return searches_; }
  int agents() const { return crowd_->getAgentCount(); }

  struct Split {
    double navigation = 0, physics = 0;
  } split;

 private:
  void requestPaths(Vector3 target) {
    const float extents[3] = {2, 3, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    bool snapped = false;
    for (int i = 0; i < n_; ++i) {
      const unsigned char state = crowd_->getAgent(i)->targetState;
      if (frame_ - searchedAt_[i] < replanFrames_ || state == DT_CROWDAGENT_TARGET_REQUESTING ||
          state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        continue;
      if (!snapped)
        crowd_->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd_->getFilter(0), &ref,
                                                   nearest);
      snapped = true;
      crowd_->requestMoveTarget(i, ref, nearest);
      searchedAt_[i] = frame_;
      ++searches_;
    }
  }

  void addStatic(btCollisionShape* shape, btVector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    raw_.world.addCollisionObject(o.get());
    statics_.push_back(std::move(o));
  }
  std::unique_ptr<btRigidBody> kinematic(btCollisionShape* shape, Vector3 at) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    raw_.world.addRigidBody(body.get());
    return body;
  }

  int n_;
  World meshWorld_;
  int replanFrames_;
  std::vector<int> searchedAt_;
  int64_t searches_ = 0;
  RawCrowd crowd_{dtAllocCrowd()};
  RawBulletWorld raw_;
  btBoxShape groundShape_{btVector3(kHalf, 0.5f, kHalf)};
  btBoxShape blockShape_{btVector3(10, 6, 10)};
  btBoxShape carShape_{btVector3(1, 0.75f, 2.3f)};
  btCapsuleShape manShape_{0.4f, 1.0f};
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> cars_, men_;
  int frame_ = 0;
  double accumulator_ = 0;
};

void BM_ChaseThroughLayers(benchmark::State& state) {
  LayersChase chase(static_cast<int>(state.range(0)));
  const int64_t searches = chase.nav().pathSearches();
  for (auto _ : state) chase.step();
  state.counters["agents"] = chase.nav().agentCount();
  state.counters["searches/frame"] =
      static_cast<double>(chase.nav().pathSearches() - searches) / state.iterations();
}

void BM_ChaseFloorAtLayerRate(benchmark::State& state) {
  FloorChase floor(static_cast<int>(state.range(0)));
  const int64_t searches = floor.searches();
  for (auto _ : state) floor.step();
  state.counters["agents"] = floor.agents();
  state.counters["searches/frame"] =
      static_cast<double>(floor.searches() - searches) / state.iterations();
}

// The layers against the floor in alternating blocks of frames, so that a shared machine's
// changing load falls on both alike; a third block runs the layers again with the area split on.
// The counters are medians over the blocks, per frame: the layers' and the floor's times and
// their ratio, each area's time (layers and floor) and its cost per unit, and the layers' time
// against the same run's 200-unit chase.
void BM_ChaseLayersOverFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kBlockFrames = 60;
  constexpr int kBlockPairs = 10;
  LayersChase chase(n);
  FloorChase floor(n);
  std::vector<double> layers, raw;
  std::vector<double> nav, phys, anim, ai, other, floorNav, floorPhys;
  for (auto _ : state) {
    for (int b = 0; b < kBlockPairs; ++b) {
      const double t0 = threadSeconds();
      for (int f = 0; f < kBlockFrames; ++f) chase.step();
      const double t1 = threadSeconds();
      floor.split = {};
      for (int f = 0; f < kBlockFrames; ++f) floor.step();
      layers.push_back((t1 - t0) / kBlockFrames);
      raw.push_back((threadSeconds() - t1) / kBlockFrames);
      floorNav.push_back(floor.split.navigation / kBlockFrames);
      floorPhys.push_back(floor.split.physics / kBlockFrames);
      AreaSplit split;
      profileFrames(chase, split, kBlockFrames);
      nav.push_back(split.navigation / kBlockFrames);
      phys.push_back(split.physics / kBlockFrames);
      anim.push_back(split.animation / kBlockFrames);
      ai.push_back(split.logic / kBlockFrames);
      other.push_back(split.other() / kBlockFrames);
    }
  }
  static std::map<int, double> layersAt;
  const double l = median(layers), f = median(raw);
  layersAt[n] = l;
  state.counters["layers_us"] = l * 1e6;
  state.counters["floor_us"] = f * 1e6;
  state.counters["ratio"] = l / f;
  if (n != 200 && layersAt.count(200)) state.counters["x_of_200"] = l / layersAt[200];
  const std::vector<int> levels = chase.avoidanceCounts();
  state.counters["avoid_full"] = levels[0];
  state.counters["avoid_reduced"] = levels[1];
  state.counters["avoid_none"] = levels[2];
  const std::pair<const char*, const std::vector<double>*> areas[] = {
      {"nav", &nav},     {"phys", &phys},          {"anim", &anim},           {"ai", &ai},
      {"other", &other}, {"floor_nav", &floorNav}, {"floor_phys", &floorPhys}};
  for (const auto& [name, times] : areas) {
    const double m = median(*times);
    state.counters[std::string(name) + "_us"] = m * 1e6;
    state.counters[std::string(name) + "_ns/unit"] = m * 1e9 / n;
  }
}

BENCHMARK(BM_ChaseThroughLayers)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseFloorAtLayerRate)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseLayersOverFloor)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

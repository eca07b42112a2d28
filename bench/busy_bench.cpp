// The gameplay city at a busy moment, per frame of one physics step: the scene's 30 traffic cars,
// 10 police cars sent at the robot, 5 enemy robots, and the robot standing at a crossing firing
// and kicking; the null renderer. The floor mirrors the same bodies and agents on Bullet and
// DetourCrowd alone, in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/police_ai_spawner.h"
#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "enemies/robot_ai.h"
#include "enemies/spawner.h"
#include "enemies/transformable_ai_spawner.h"
#include "flow/game_manager.h"
#include "frame_split.h"
#include "platform/core/object.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template_library.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/traffic/traffic_car.h"
#include "platform/kits/traffic/traffic_loop.h"
#include "platform/kits/traffic/traffic_manager.h"
#include "platform/kits/weapons/projectile.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/rigid_body.h"
#include "player/camera_rotate.h"
#include "player/camera_wall_pull.h"
#include "player/my_third_person_character.h"
#include "raw_bullet_world.h"
#include "raw_city.h"
#include "raw_crowd.h"

namespace mc {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kPolice = 10;
constexpr int kRobots = 5;
constexpr int kWarmupFrames = 300;  // 6 s: the traffic filled in, the police on their way
constexpr int kFightFrames = 100;   // a burst of fire, then a kick, every 2 s

// The Gameplay scene of an untimed level (kills only, so a long run never ends in the failure
// dialog), its own spawners stopped so that the counts stay as set.
class BusyCity {
 public:
  BusyCity() : world_(settings()) {
    world_.prefs().setInt("selected level", 1);
    world_.scenes().readBuildList();
    world_.scenes().loadScene("Gameplay");
    for (int i = 0; i < 40; ++i) world_.frame(kStep);  // the level stops at the Play button
    GameManager::instance->StartGame();
    robot_ = &world_.findObjectOfType<MyThirdPersonCharacter>()->object();
    robot_->transform().setPosition({-60, 0, 5});
    auto* police = world_.findObjectOfType<PoliceAISpawner>();
    auto* robots = world_.findObjectOfType<TransformableAISpawner>();
    police->setEnabled(false);
    robots->setEnabled(false);
    for (Spawner* s : world_.findObjectsOfType<Spawner>()) s->setEnabled(false);
    const TemplateRef car{world_.templates().get("PoliceCar")};
    for (int i = 0; i < kPolice; ++i) {
      const Vector3 at = police->SpawnPoints.at(i)->transform().position();
      Object* o = world_.instantiate(car, at, Quaternion::identity());
      auto* ai = o->getComponent<PoliceCar>();
      ai->Target = police->Target;
      ai->PAIS = police;
      police->PoliceCarAIs.push_back(ai);
    }
    const TemplateRef enemy{world_.templates().get("EnemyRobot")};
    for (int i = 0; i < kRobots; ++i) {
      const Vector3 at = robots->SpawnPoints.at(i)->transform().position();
      Object* o = world_.instantiate(enemy, at, Quaternion::identity());
      o->getComponent<RobotAI>()->Target = robots->Target;
    }
    for (int i = 0; i < kWarmupFrames; ++i) step();
  }
  BusyCity(const BusyCity&) = delete;
  BusyCity& operator=(const BusyCity&) = delete;

  // The robot's fight through its input: fire held for the first half of each round, a kick
  // pressed in the second.
  void step() {
    const int t = frame_++ % kFightFrames;
    Input& input = Input::of(world_);
    input.setKey(Key::LeftControl, t < kFightFrames / 2);
    input.setKey(Key::F, t == kFightFrames * 3 / 4);
    world_.frame(kStep);
  }
  void setProfile(FrameProfile* profile) { world_.setProfile(profile); }
  World& world() { return world_; }
  NavigationWorld& nav() { return world_.system<NavigationWorld>(); }
  Object& robot() { return *robot_; }
  int driving() {
    int n = 0;
    for (TrafficCar* c : world_.findObjectsOfType<TrafficCar>()) n += c->driving();
    return n;
  }

 private:
  static WorldSettings settings() {
    WorldSettings s;
    s.assetsDir = MECHCITY_ASSETS_DIR;
    return s;
  }

  World world_;
  Object* robot_ = nullptr;
  int frame_ = 0;
};

// Bullet queries that see only the objects on the layers of a mask (each object's user index is
// its layer), as the physics layer's do.
bool onMask(const btBroadphaseProxy* proxy, LayerMask mask) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o->getUserIndex() < 0 || ((mask >> o->getUserIndex()) & 1);
}
struct MaskedContacts : btCollisionWorld::ContactResultCallback {
  explicit MaskedContacts(LayerMask m) : mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return onMask(proxy, mask); }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    ++count;
    return 0;
  }
  LayerMask mask;
  int count = 0;
};
struct MaskedSweep : btCollisionWorld::ClosestConvexResultCallback {
  MaskedSweep(const btVector3& from, const btVector3& to, LayerMask m)
      : ClosestConvexResultCallback(from, to), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return onMask(proxy, mask); }
  LayerMask mask;
};

// The floor, mirrored from the busy city as it stands: its static boxes; each traffic car a
// dynamic box of its mass pushed along its lane at its cruising speed, looking ahead as the
// traffic kit does (the overlap in front of its bumper, the sphere swept over its stopping
// distance, the overlap of the way ahead when its lane has a crossing in sight); each navigation
// agent a DetourCrowd agent of its size and speeds heading for the robot, its path searched again
// at the layer's replan interval, with a kinematic capsule following it at each step; the robot a
// dynamic capsule standing at its crossing; the camera's sphere swept out from the robot.
class FloorBusy {
 public:
  explicit FloorBusy(BusyCity& city)
      : city_(city.world(), raw_.world),
        target_(city.robot().transform().position()),
        replanFrames_(static_cast<int>(std::lround(city.nav().replanInterval() / kStep))) {
    probe_.setCollisionShape(&probeSphere_);
    World& world = city.world();
    for (TrafficCar* c : world.findObjectsOfType<TrafficCar>()) {
      if (!c->driving()) continue;
      auto* box = c->object().getComponent<BoxCollider>();
      auto* body = c->object().getComponent<RigidBody>();
      if (!box || !body) continue;
      const Vector3 h = box->halfExtents(box->transform().lossyScale());
      const float stopping = c->cruiseSpeed * c->cruiseSpeed / (2 * c->braking);
      Car car{&c->loop->lane(), 0, c->cruiseSpeed, nullptr, h.z, 0, c->senseRadius, 0, 0,
              c->senseMask};
      car.along = alongOf(*car.lane, c->transform().position());
      car.lift = std::max(h.y, c->senseRadius + 0.15f) - h.y;
      car.reach = h.z + c->stopGap + stopping + 4 - (h.z + c->senseRadius + 0.05f);
      car.look = std::max(c->cruiseSpeed, c->turnSpeed) * 3 + h.z;
      car.body = dynamic(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)), body->mass(),
                         box->worldCenter(), c->object().layer());
      cars_.push_back(car);
    }
    const std::vector<NavAgent*> agents = world.findObjectsOfType<NavAgent>();
    crowd_->init(static_cast<int>(agents.size()), 4.0f, city.nav().detourMesh());
    for (NavAgent* a : agents) {
      const dtCrowdAgentParams p = rawAgentParams(a->radius, a->height, a->acceleration, a->speed);
      const Vector3 at = a->transform().position();
      if (crowd_->addAgent(&at.x, &p) < 0) continue;
      men_.push_back(kinematic(std::make_unique<btCapsuleShape>(a->radius, a->height), at,
                               a->object().layer()));
      heights_.push_back(a->height / 2);
      searchedAt_.push_back(-replanFrames_);
    }
    robotBody_ = dynamic(std::make_unique<btCapsuleShape>(1.5f, 6), 1,
                         target_ + Vector3(0, 4.5f, 0), city.robot().layer());
    for (CameraWallPull* pull : world.findObjectsOfType<CameraWallPull>()) {
      const auto* orbit = pull->getComponent<CameraRotate>();
      if (!orbit || !orbit->targetObject) continue;
      const Vector3 centre = orbit->targetObject->transform().position() - orbit->targetOffset;
      cameraFrom_ = btVector3(centre.x, centre.y, centre.z);
      const Vector3 camera = pull->transform().position();
      cameraTo_ = btVector3(camera.x, camera.y, camera.z);
      cameraSphere_.setUnscaledRadius(pull->radius);
      cameraMask_ = pull->mask;
    }
    robotBody_->setAngularFactor(0);
    for (int i = 0; i < 60; ++i) step();
    split = {};
  }
  FloorBusy(const FloorBusy&) = delete;
  FloorBusy& operator=(const FloorBusy&) = delete;
  ~FloorBusy() {
    for (auto& b : bodies_) raw_.world.removeRigidBody(b.get());
  }

  void step() {
    double t0 = FrameProfile::clock();
    requestPaths();
    crowd_->update(kStep, nullptr);
    double t1 = FrameProfile::clock();
    split.navigation += t1 - t0;
    for (Car& c : cars_) {
      c.along += c.speed * kStep;
      const Vector3 aim = c.lane->at(c.along).point;
      const btVector3 at = c.body->getWorldTransform().getOrigin();
      btVector3 v(aim.x - at.x(), 0, aim.z - at.z());
      if (v.length2() > 1e-6f) v = v.normalized() * c.speed;
      c.body->setLinearVelocity(btVector3(v.x(), c.body->getLinearVelocity().y(), v.z()));
      if (v.length2() > 1e-6f) lookAhead(c, at, v.normalized());
    }
    const double t2 = FrameProfile::clock();
    split.sensing += t2 - t1;
    if (cameraMask_) {
      MaskedSweep sweep(cameraFrom_, cameraTo_, cameraMask_);
      raw_.world.convexSweepTest(&cameraSphere_,
                                 btTransform(btQuaternion::getIdentity(), cameraFrom_),
                                 btTransform(btQuaternion::getIdentity(), cameraTo_), sweep);
    }
    const double t3 = FrameProfile::clock();
    split.camera += t3 - t2;
    for (size_t i = 0; i < men_.size(); ++i) {
      const float* pos = crowd_->getAgent(static_cast<int>(i))->npos;
      men_[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             btVector3(pos[0], pos[1] + heights_[i], pos[2])));
    }
    raw_.world.stepSimulation(kStep, 0, kStep);
    split.physics += FrameProfile::clock() - t3;
    ++frame_;
  }
  int agents() const { return crowd_->getAgentCount(); }
  int cars() const { return static_cast<int>(cars_.size()); }
  float cameraSweep() const { return (cameraTo_ - cameraFrom_).length(); }

  struct Split {
    double navigation = 0, sensing = 0, camera = 0, physics = 0;  // physics: the step alone
  } split;

 private:
  struct Car {
    const LanePath* lane;
    float along;
    float speed;
    btRigidBody* body;
    float halfLength, lift, senseRadius, reach, look;
    LayerMask senseMask;
  };

  void lookAhead(const Car& c, const btVector3& at, const btVector3& forward) {
    const float ahead = c.halfLength + c.senseRadius + 0.05f;
    const btVector3 from = at + forward * ahead + btVector3(0, c.lift, 0);
    probeSphere_.setUnscaledRadius(c.senseRadius);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
    MaskedContacts front(c.senseMask);
    raw_.world.contactTest(&probe_, front);
    if (front.count) return;
    const btVector3 to = from + forward * c.reach;
    MaskedSweep sweep(from, to, c.senseMask);
    raw_.world.convexSweepTest(&probeSphere_, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), sweep);
    LanePath::Run run;
    if (!c.lane->nextRun(c.lane->at(c.along), c.look, run)) return;
    probeSphere_.setUnscaledRadius(c.look / 2 + 4);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), at + forward * (c.look / 2)));
    MaskedContacts way(c.senseMask);
    raw_.world.contactTest(&probe_, way);
  }

  static float alongOf(const LanePath& lane, Vector3 p) {
    float best = kInfinity, along = 0, start = 0;
    for (int s = 0; s < lane.segments(); ++s) {
      const LanePath::Place place = lane.follow(s, p);
      if (place.segment == s && std::fabs(place.side) < best) {
        best = std::fabs(place.side);
        along = start + place.along;
      }
      start += lane.length(s);
    }
    return along;
  }

  void requestPaths() {
    const float extents[3] = {2, 3, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    bool snapped = false;
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
      const unsigned char state = crowd_->getAgent(i)->targetState;
      if (frame_ - searchedAt_[i] < replanFrames_ || state == DT_CROWDAGENT_TARGET_REQUESTING ||
          state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        continue;
      if (!snapped)
        crowd_->getNavMeshQuery()->findNearestPoly(&target_.x, extents, crowd_->getFilter(0), &ref,
                                                   nearest);
      snapped = true;
      crowd_->requestMoveTarget(i, ref, nearest);
      searchedAt_[i] = frame_;
    }
  }

  btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 at, int layer) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserIndex(layer);
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
  }
  btRigidBody* dynamic(std::unique_ptr<btCollisionShape> shape, float mass, Vector3 at, int layer) {
    btRigidBody* b = add(std::move(shape), mass, at, layer);
    raw_.world.addRigidBody(b);
    return b;
  }
  btRigidBody* kinematic(std::unique_ptr<btCollisionShape> shape, Vector3 at, int layer) {
    btRigidBody* b = add(std::move(shape), 0, at, layer);
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    raw_.world.addRigidBody(b);
    return b;
  }

  RawBulletWorld raw_;
  RawCity city_;
  Vector3 target_;
  int replanFrames_;
  RawCrowd crowd_{dtAllocCrowd()};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<Car> cars_;
  std::vector<btRigidBody*> men_;
  std::vector<float> heights_;
  std::vector<int> searchedAt_;
  btRigidBody* robotBody_ = nullptr;
  btSphereShape probeSphere_{1};
  btCollisionObject probe_;
  btSphereShape cameraSphere_{0.5f};
  btVector3 cameraFrom_, cameraTo_;
  LayerMask cameraMask_ = 0;
  int frame_ = 0;
};

// What the frames measured: the traffic still driving, the navigation agents (police cars, the
// men they let out, the enemy robots), the robot's shells in flight.
void countScene(benchmark::State& state, BusyCity& city) {
  state.counters["driving"] = city.driving();
  state.counters["agents"] = city.nav().agentCount();
  state.counters["police"] =
      static_cast<double>(city.world().findObjectsOfType<PoliceCar>().size());
  state.counters["police_men"] =
      static_cast<double>(city.world().findObjectsOfType<PoliceManAI>().size());
  state.counters["robots"] = static_cast<double>(city.world().findObjectsOfType<RobotAI>().size());
  state.counters["shells"] =
      static_cast<double>(city.world().findObjectsOfType<Projectile>().size());
}

void BM_BusyCityFrame(benchmark::State& state) {
  BusyCity city;
  for (auto _ : state) city.step();
  countScene(state, city);
}

void BM_BusyCityFloor(benchmark::State& state) {
  BusyCity city;
  FloorBusy floor(city);
  for (auto _ : state) floor.step();
  state.counters["cars"] = floor.cars();
  state.counters["camera_sweep_m"] = floor.cameraSweep();
  state.counters["agents"] = floor.agents();
}

// The area split with the game logic split further by component class.
struct LogicSplit : AreaSplit {
  std::map<const TypeInfo*, double> byType;
  void momentRan(const TypeInfo& type, double seconds) override {
    AreaSplit::momentRan(type, seconds);
    byType[&type] += seconds;
  }
};

// The layers against the floor in alternating blocks of frames, so that a shared machine's
// changing load falls on both alike; a third block runs the layers again with the area split on.
// The counters are medians over the blocks, per frame: both times and their ratio, each area of
// the layers' frame (and the floor's crowd and Bullet parts).
void BM_BusyCityOverFloor(benchmark::State& state) {
  constexpr int kBlockFrames = 50;
  constexpr int kBlockPairs = 10;
  BusyCity city;
  FloorBusy floor(city);
  std::vector<double> layers, raw;
  std::vector<double> nav, phys, anim, logic, other, floorNav, floorPhys, floorSense, floorCamera;
  std::map<std::string, std::vector<double>> byType;
  for (auto _ : state) {
    for (int b = 0; b < kBlockPairs; ++b) {
      const double t0 = threadSeconds();
      for (int f = 0; f < kBlockFrames; ++f) city.step();
      const double t1 = threadSeconds();
      floor.split = {};
      for (int f = 0; f < kBlockFrames; ++f) floor.step();
      layers.push_back((t1 - t0) / kBlockFrames);
      raw.push_back((threadSeconds() - t1) / kBlockFrames);
      floorNav.push_back(floor.split.navigation / kBlockFrames);
      floorPhys.push_back(floor.split.physics / kBlockFrames);
      floorSense.push_back(floor.split.sensing / kBlockFrames);
      floorCamera.push_back(floor.split.camera / kBlockFrames);
      LogicSplit split;
      profileFrames(city, split, kBlockFrames);
      nav.push_back(split.navigation / kBlockFrames);
      phys.push_back(split.physics / kBlockFrames);
      anim.push_back(split.animation / kBlockFrames);
      logic.push_back(split.logic / kBlockFrames);
      other.push_back(split.other() / kBlockFrames);
      for (const auto& [type, seconds] : split.byType)
        byType[type->name].push_back(seconds / kBlockFrames);
    }
  }
  const double l = median(layers), f = median(raw);
  state.counters["layers_us"] = l * 1e6;
  state.counters["floor_us"] = f * 1e6;
  state.counters["ratio"] = l / f;
  const std::pair<const char*, const std::vector<double>*> areas[] = {
      {"nav", &nav},
      {"phys", &phys},
      {"anim", &anim},
      {"logic", &logic},
      {"other", &other},
      {"floor_nav", &floorNav},
      {"floor_phys", &floorPhys},
      {"floor_traffic_sensing", &floorSense},
      {"floor_camera", &floorCamera}};
  for (const auto& [name, times] : areas)
    state.counters[std::string(name) + "_us"] = median(*times) * 1e6;
  // The component classes that take the most of the game logic.
  std::vector<std::pair<double, std::string>> heaviest;
  heaviest.reserve(byType.size());
  for (const auto& [name, times] : byType) heaviest.emplace_back(median(times), name);
  std::sort(heaviest.rbegin(), heaviest.rend());
  heaviest.resize(std::min<size_t>(heaviest.size(), 5));
  for (const auto& [seconds, name] : heaviest)
    state.counters["logic." + name + "_us"] = seconds * 1e6;
  countScene(state, city);
}

BENCHMARK(BM_BusyCityFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyCityFloor)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyCityOverFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

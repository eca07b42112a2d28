// A chase in a city of N police units: each a released car parked at its spawn point and a
// police man chasing a target that walks a loop of streets, his destination set every frame,
// his body and the car's on the physics layer. Through the game and engine layers, and the floor:
// the same bodies on Bullet alone and the same agents on DetourCrowd alone, in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "enemies/police_man_kick_start.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "raw_bullet_world.h"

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

// Spread along every street line (x or z = -kHalf + 30 k), 4 m apart, skipping the outer edge.
Vector3 unitPoint(int i, int n) {
  const int lines = kBlocks - 1;
  const int perLine = (n + 2 * lines - 1) / (2 * lines);
  const int line = (i / perLine) % (2 * lines);
  const float along = -kHalf + 20 + 4.0f * (i % perLine);
  const float at = -kHalf + 30.0f * (line / 2 + 1);
  return line % 2 ? Vector3(at, 0, along) : Vector3(along, 0, at);
}

void BM_ChaseThroughLayers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  WorldSettings settings;
  settings.assetsDir = MECHCITY_ASSETS_DIR;
  World world(settings);
  buildCity(world);
  Object& target = world.createObject("Player");
  target.setTag("Player");
  const TemplateRef car{world.templates().get("PoliceCar")};
  const TemplateRef man{world.templates().get("PoliceMan")};
  for (int i = 0; i < n; ++i) {
    const Vector3 at = unitPoint(i, n);
    Object* parked = world.instantiate(car, at + Vector3(0, 0, 0), Quaternion::identity());
    world.destroy(*parked->getComponent<PoliceCar>());
    world.destroy(*parked->getComponent<NavAgent>());
    Object* m = world.instantiate(man, at + Vector3(1.8f, 0, 0), Quaternion::identity());
    m->getComponent<Animator>()->play("GettingOutOfVehicle", 0, 0.99f);
    m->getComponent<PoliceManKickStart>()->Target = &target;
  }
  int frame = 0;
  auto step = [&] {
    target.transform().setPosition(targetAt(frame++));
    world.frame(kFrame);
  };
  for (int i = 0; i < kWarmupFrames; ++i) step();
  auto& nav = world.system<NavigationWorld>();
  const int64_t searches = nav.pathSearches();
  for (auto _ : state) step();
  state.counters["agents"] = nav.agentCount();
  state.counters["searches/frame"] =
      static_cast<double>(nav.pathSearches() - searches) / state.iterations();
}

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The floor: the same mesh (built by the layer), crowd settings and bodies, on the libraries
// alone. The crowd is re-requested every `requestEvery` frames; every man's kinematic body
// follows his agent at each physics step; the parked cars are kinematic boxes.
void runFloor(benchmark::State& state, int requestEvery) {
  const int n = static_cast<int>(state.range(0));
  World meshWorld;
  buildCity(meshWorld);
  dtNavMesh* mesh = meshWorld.system<NavigationWorld>().detourMesh();
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  crowd->init(n, 2.0f, mesh);
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = 0.4f;
  p.height = 1.8f;
  p.maxAcceleration = 10;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

  RawBulletWorld raw;
  btDiscreteDynamicsWorld& bw = raw.world;
  btBoxShape groundShape(btVector3(kHalf, 0.5f, kHalf));
  btBoxShape blockShape(btVector3(10, 6, 10));
  btBoxShape carShape(btVector3(1, 0.75f, 2.3f));
  btCapsuleShape manShape(0.4f, 1.0f);
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  auto addStatic = [&](btCollisionShape* shape, btVector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    bw.addCollisionObject(o.get());
    statics.push_back(std::move(o));
  };
  addStatic(&groundShape, btVector3(0, -0.5f, 0));
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j) {
      const Vector3 c = blockCentre(i, j);
      addStatic(&blockShape, btVector3(c.x, 6, c.z));
    }
  std::vector<std::unique_ptr<btRigidBody>> cars, men;
  auto kinematic = [&](btCollisionShape* shape, Vector3 at) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    bw.addRigidBody(body.get());
    return body;
  };
  for (int i = 0; i < n; ++i) {
    const Vector3 at = unitPoint(i, n);
    cars.push_back(kinematic(&carShape, at + Vector3(0, 0.75f, 0)));
    cars.back()->setActivationState(ISLAND_SLEEPING);
    const Vector3 manAt = at + Vector3(1.8f, 0, 0);
    crowd->addAgent(&manAt.x, &p);
    men.push_back(kinematic(&manShape, manAt + Vector3(0, 0.9f, 0)));
    men.back()->setActivationState(DISABLE_DEACTIVATION);
  }
  const float extents[3] = {2, 3, 2};
  int frame = 0;
  double accumulator = 0;
  auto step = [&] {
    const Vector3 target = targetAt(frame);
    if (frame++ % requestEvery == 0) {
      dtPolyRef ref = 0;
      float nearest[3];
      crowd->getNavMeshQuery()->findNearestPoly(&target.x, extents, crowd->getFilter(0), &ref,
                                                nearest);
      for (int i = 0; i < n; ++i) crowd->requestMoveTarget(i, ref, nearest);
    }
    for (accumulator += kFrame; accumulator >= kStep; accumulator -= kStep) {
      for (int i = 0; i < n; ++i) {
        const float* pos = crowd->getAgent(i)->npos;
        btTransform t(btQuaternion::getIdentity(), btVector3(pos[0], pos[1] + 0.9f, pos[2]));
        men[i]->getMotionState() ? men[i]->getMotionState()->setWorldTransform(t)
                                 : men[i]->setWorldTransform(t);
      }
      bw.stepSimulation(kStep, 0, kStep);
    }
    crowd->update(kFrame, nullptr);
  };
  for (int i = 0; i < kWarmupFrames; ++i) step();
  for (auto _ : state) step();
  state.counters["agents"] = crowd->getAgentCount();
  for (auto& b : cars) bw.removeRigidBody(b.get());
  for (auto& b : men) bw.removeRigidBody(b.get());
  for (auto& o : statics) bw.removeCollisionObject(o.get());
}

void BM_ChaseFloorRequestEvery15thFrame(benchmark::State& state) {
  runFloor(state, 15);
}
void BM_ChaseFloorRequestEveryFrame(benchmark::State& state) {
  runFloor(state, 1);
}

BENCHMARK(BM_ChaseThroughLayers)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseFloorRequestEvery15thFrame)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseFloorRequestEveryFrame)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

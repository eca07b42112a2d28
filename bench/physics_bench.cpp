/*
 * Measures what the physics layer adds to Bullet by timing one scene built twice, from world
 * components and from plain Bullet objects: boxes and balls resting on a static floor. Both
 * builders take positions and floor size from the same helpers, settle the scene untimed, then
 * time one 0.02 s step per iteration. Bullet's global sleep switch is set before settling, since
 * it decides whether bodies may fall asleep.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "raw_bullet_world.h"

// Bullet's switch for sleeping: the awake variants keep every body awake in both worlds alike.
extern bool gDisableDeactivation;

namespace {

constexpr float kSpacing = 2;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
// Enough for every body of the sleeping variants to have fallen asleep.
constexpr int kSleepSteps = 400;

// Every other body is a box; the rest are balls, in a square grid on one wide floor.
bool isBox(int i) {
  return i % 2 == 0;
}
// Rounds up so the square holds every body: 500 bodies give 23 columns.
int columns(int bodies) {
  return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies))));
}
// Fills the grid along x, then z: of 100 bodies, index 23 is column 3 of row 2, at (6, 0.6, 4).
mc::Vector3 spot(int i, int bodies) {
  const int c = columns(bodies);
  const int row = i / c;
  return {(i % c) * kSpacing, 0.6f, row * kSpacing};
}
// For 100 bodies this is 30; centred at 30 - 10 = 20, the floor spans -10 to 50 around bodies at 0
// to 18.
float floorHalf(int bodies) {
  return columns(bodies) * kSpacing + 10;
}

void stepThroughLayer(benchmark::State& state, bool awake) {
  const int bodies = static_cast<int>(state.range(0));
  gDisableDeactivation = awake;
  mc::World world;
  auto& floor = world.createObject("floor");
  const float half = floorHalf(bodies);
  floor.transform().setPosition({half - 10, -0.5f, half - 10});
  floor.addComponent<mc::BoxCollider>().setSize({2 * half, 1, 2 * half});
  std::vector<mc::RigidBody*> all;
  for (int i = 0; i < bodies; ++i) {
    auto& o = world.createObject("body");
    o.transform().setPosition(spot(i, bodies));
    if (isBox(i))
      o.addComponent<mc::BoxCollider>();
    else
      o.addComponent<mc::SphereCollider>();
    all.push_back(&o.addComponent<mc::RigidBody>());
  }
  // Stepping the physics system directly keeps the rest of a world frame out of the timing.
  auto& physics = world.system<mc::PhysicsWorld>();
  for (int i = 0; i < (awake ? kSettleSteps : kSleepSteps); ++i) physics.simulate(kStep);
  // Counted before timing starts, so the counter shows which state the measured steps began in.
  int sleeping = 0;
  for (auto* rb : all) sleeping += rb->isSleeping();
  for (auto _ : state) {
    physics.simulate(kStep);
    // Timed with the step; the raw loop has no counterpart, so this counts as the layer's cost.
    physics.deliverContacts();
  }
  state.counters["bodies"] = bodies;
  state.counters["asleep"] = sleeping;
  gDisableDeactivation = false;
}

void BM_StepThroughLayer(benchmark::State& state) {
  stepThroughLayer(state, true);
}
void BM_StepThroughLayerAsleep(benchmark::State& state) {
  stepThroughLayer(state, false);
}

// The same scene built and stepped on Bullet alone, configured as the layer configures it.
void stepBulletDirectly(benchmark::State& state, bool awake) {
  const int bodies = static_cast<int>(state.range(0));
  gDisableDeactivation = awake;
  RawBulletWorld raw;
  btDiscreteDynamicsWorld& bw = raw.world;
  bw.getSolverInfo().m_linearSlop = 0.005f;
  const float half = floorHalf(bodies);
  btBoxShape floorShape(btVector3(half, 0.5f, half));
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(
      btTransform(btQuaternion::getIdentity(), btVector3(half - 10, -0.5f, half - 10)));
  floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Bullet multiplies the two touching frictions, so a root on each side gives 0.6 per contact.
  floor.setFriction(std::sqrt(0.6f));
  bw.addCollisionObject(&floor);
  // Bullet skips pairs in which neither object is active, so an inactive floor spares the work for
  // bodies asleep on it.
  floor.forceActivationState(ISLAND_SLEEPING);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> all;
  for (int i = 0; i < bodies; ++i) {
    btCollisionShape* shape = isBox(i) ? static_cast<btCollisionShape*>(&box) : &ball;
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    const mc::Vector3 p = spot(i, bodies);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    // Bullet scales spin by (1 - damping)^dt, so this value gives exp(-0.05 * dt), about 0.999 per
    // step.
    body->setDamping(0, 1 - std::exp(-0.05f));
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setFriction(std::sqrt(0.6f));
    bw.addRigidBody(body.get());
    all.push_back(std::move(body));
  }
  // With zero substeps allowed, Bullet advances once by exactly the time passed, without
  // accumulating or interpolating.
  for (int i = 0; i < (awake ? kSettleSteps : kSleepSteps); ++i) bw.stepSimulation(kStep, 0, kStep);
  int sleeping = 0;
  for (auto& b : all) sleeping += b->getActivationState() == ISLAND_SLEEPING;
  for (auto _ : state) bw.stepSimulation(kStep, 0, kStep);
  state.counters["bodies"] = bodies;
  state.counters["asleep"] = sleeping;
  // The bodies and floor are destroyed before the world, which holds plain pointers to them, so
  // they must leave it first.
  for (auto& b : all) bw.removeRigidBody(b.get());
  bw.removeCollisionObject(&floor);
  gDisableDeactivation = false;
}

void BM_StepBulletDirectly(benchmark::State& state) {
  stepBulletDirectly(state, true);
}
void BM_StepBulletDirectlyAsleep(benchmark::State& state) {
  stepBulletDirectly(state, false);
}

// Sizes from the command line's usual range: 100 to 2,000 bodies.
#define MC_SIZES ->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_StepThroughLayer) MC_SIZES;
BENCHMARK(BM_StepBulletDirectly) MC_SIZES;
BENCHMARK(BM_StepThroughLayerAsleep) MC_SIZES;
BENCHMARK(BM_StepBulletDirectlyAsleep) MC_SIZES;

}  // namespace

BENCHMARK_MAIN();

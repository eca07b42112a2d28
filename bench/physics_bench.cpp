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

// Bullet's switch for sleeping, so that every body stays awake in both worlds alike.
extern bool gDisableDeactivation;

namespace {

constexpr int kBodies = 500;
constexpr int kColumns = 25;
constexpr float kSpacing = 2;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;

// Every other body is a box; the rest are balls. All rest on one wide floor.
bool isBox(int i) {
  return i % 2 == 0;
}
mc::Vector3 spot(int i) {
  return {(i % kColumns) * kSpacing, 0.6f, (i / kColumns) * kSpacing};
}

void BM_StepThroughLayer(benchmark::State& state) {
  gDisableDeactivation = true;
  mc::World world;
  auto& floor = world.createObject("floor");
  floor.transform().setPosition({25, -0.5f, 25});
  floor.addComponent<mc::BoxCollider>().setSize({120, 1, 120});
  for (int i = 0; i < kBodies; ++i) {
    auto& o = world.createObject("body");
    o.transform().setPosition(spot(i));
    if (isBox(i))
      o.addComponent<mc::BoxCollider>();
    else
      o.addComponent<mc::SphereCollider>();
    o.addComponent<mc::RigidBody>();
  }
  auto& physics = world.system<mc::PhysicsWorld>();
  for (int i = 0; i < kSettleSteps; ++i) physics.simulate(kStep);
  for (auto _ : state) {
    physics.simulate(kStep);
    physics.deliverContacts();
  }
  state.counters["bodies"] = kBodies;
  gDisableDeactivation = false;
}
BENCHMARK(BM_StepThroughLayer)->Unit(benchmark::kMicrosecond);

// The same scene built and stepped on Bullet alone, configured as the layer configures it.
void BM_StepBulletDirectly(benchmark::State& state) {
  gDisableDeactivation = true;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bw(&dispatcher, &broadphase, &solver, &config);
  bw.setGravity(btVector3(0, -9.81f, 0));
  bw.setForceUpdateAllAabbs(false);
  btBoxShape floorShape(btVector3(60, 0.5f, 60));
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(25, -0.5f, 25)));
  floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  bw.addCollisionObject(&floor);
  floor.forceActivationState(ISLAND_SLEEPING);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    btCollisionShape* shape = isBox(i) ? static_cast<btCollisionShape*>(&box) : &ball;
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    const mc::Vector3 p = spot(i);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    body->setDamping(0, 1 - std::exp(-0.05f));
    body->setSleepingThresholds(0.1f, 0.1f);
    bw.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
  for (int i = 0; i < kSettleSteps; ++i) bw.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) bw.stepSimulation(kStep, 0, kStep);
  state.counters["bodies"] = kBodies;
  for (auto& b : bodies) bw.removeRigidBody(b.get());
  bw.removeCollisionObject(&floor);
  gDisableDeactivation = false;
}
BENCHMARK(BM_StepBulletDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of rays straight down onto a tiled ground of 100 m boxes with buildings on it, as the
// player's ground probe and the shots cast them: through the physics layer, whose rays cut boxes
// exactly, and through Bullet's own ray test on the same boxes (the floor).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "raw_bullet_world.h"

namespace {

constexpr float kTile = 100;
constexpr int kRays = 1000;

struct Box {
  btVector3 centre, half;
};

// range(0) tiles a side, one 10 m building on each tile.
std::vector<Box> city(int side) {
  std::vector<Box> boxes;
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      const btVector3 c((x + 0.5f) * kTile, 0, (z + 0.5f) * kTile);
      boxes.push_back({c + btVector3(0, -0.5f, 0), btVector3(kTile / 2, 0.5f, kTile / 2)});
      boxes.push_back({c + btVector3(20, 15, 20), btVector3(5, 15, 5)});
    }
  return boxes;
}

// Ray origins spread over the city, 50 m up, the same for both worlds.
std::vector<btVector3> origins(int side) {
  std::vector<btVector3> out;
  out.reserve(kRays);
  uint32_t s = 12345;
  auto next = [&s] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
  for (int i = 0; i < kRays; ++i)
    out.emplace_back(next() * side * kTile, 50, next() * side * kTile);
  return out;
}

void BM_LayerRaysDown(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  mc::World world;
  for (const Box& b : city(side)) {
    mc::Object& o = world.createObject("box");
    o.transform().setPosition({b.centre.x(), b.centre.y(), b.centre.z()});
    o.addComponent<mc::BoxCollider>().setSize({b.half.x() * 2, b.half.y() * 2, b.half.z() * 2});
  }
  world.frame(0.02);
  const mc::PhysicsWorld& physics = world.system<mc::PhysicsWorld>();
  const std::vector<btVector3> from = origins(side);
  int hits = 0;
  for (auto _ : state)
    for (const btVector3& o : from)
      hits += physics.raycast({o.x(), o.y(), o.z()}, mc::Vector3::down(), 100).has_value();
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_BulletRaysDown(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  RawBulletWorld raw;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const Box& b : city(side)) {
    shapes.push_back(std::make_unique<btBoxShape>(b.half));
    objects.push_back(std::make_unique<btCollisionObject>());
    objects.back()->setCollisionShape(shapes.back().get());
    objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), b.centre));
    raw.world.addCollisionObject(objects.back().get());
  }
  raw.world.updateAabbs();
  const std::vector<btVector3> from = origins(side);
  int hits = 0;
  for (auto _ : state)
    for (const btVector3& o : from) {
      btCollisionWorld::ClosestRayResultCallback cb(o, o - btVector3(0, 100, 0));
      raw.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
      hits += cb.hasHit();
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kRays);
}

}  // namespace

BENCHMARK(BM_LayerRaysDown)->Arg(4)->Arg(16);
BENCHMARK(BM_BulletRaysDown)->Arg(4)->Arg(16);

BENCHMARK_MAIN();

// One frame of the gameplay scene (one physics step and everything else of the frame) with the
// robot walking through the city, without and with 100 of the robot's shells in flight; the
// floor is one Bullet step of the same static world with a capsule walking on it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "flow/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/weapons/projectile.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "player/my_third_person_character.h"
#include "raw_bullet_world.h"
#include "raw_city.h"

namespace mc {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kLeg = 150;       // frames of walking before the robot is put back (3 s, 27 m)

struct Gameplay {
  World world;
  Object* robot = nullptr;
  Vector3 start;

  Gameplay() : world(settings()) {
    // An untimed level (kills only), so a long run never ends in the failure dialog.
    world.prefs().setInt("selected level", 1);
    world.scenes().readBuildList();
    world.scenes().loadScene("Gameplay");
    for (int i = 0; i < 40; ++i) world.frame(kStep);  // the level stops at the Play button
    GameManager::instance->StartGame();
    robot = &world.findObjectOfType<MyThirdPersonCharacter>()->object();
    // North along the street x = -60, clear of the skywalk south of the crossing.
    start = Vector3(-60, 0, 5);
    robot->transform().setPosition(start);
    Input::of(world).setKey(Key::W, true);
    for (int i = 0; i < 20; ++i) world.frame(kStep);
  }
  static WorldSettings settings() {
    WorldSettings s;
    s.assetsDir = MECHCITY_ASSETS_DIR;
    return s;
  }
  // Shells climbing slowly over the city with a long life: always in flight, always sweeping.
  void shells(int n) {
    const Template* shell = world.templates().get("PlayerShell");
    for (int i = 0; i < n; ++i) {
      Object* o = world.instantiate(TemplateRef{shell}, Vector3(-100.0f + 2 * i, 80, 0),
                                    Quaternion::euler(-90, 0, 0));
      auto* p = o->getComponent<Projectile>();
      p->speed = 1;
      p->lifeTime = 1e9f;
    }
  }
};

void run(benchmark::State& state, int shells) {
  Gameplay g;
  g.shells(shells);
  auto* robot = g.world.findObjectOfType<MyThirdPersonCharacter>();
  int frame = 0, walking = 0;
  for (auto _ : state) {
    g.world.frame(kStep);
    walking += robot->m_IsGrounded && robot->forwardAmount() > 0.7f;
    if (++frame % kLeg == 0) {
      state.PauseTiming();
      g.robot->transform().setPosition(g.start);
      g.world.frame(kStep);
      state.ResumeTiming();
    }
  }
  // What the frames measured: the share of frames with the robot walking on the ground, and
  // the shells still in flight.
  state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
  state.counters["shells"] = static_cast<double>(g.world.findObjectsOfType<Projectile>().size());
}

void BM_GameplayFrameRobotWalking(benchmark::State& state) {
  run(state, 0);
}

void BM_GameplayFrameRobotWalkingWith100Shells(benchmark::State& state) {
  run(state, 100);
}

// The floor: every static box collider of the same city on Bullet alone, with a capsule of the
// robot's size pushed along one street at its walking speed, one step per iteration.
void BM_GameplayFloorBulletStep(benchmark::State& state) {
  Gameplay g;
  RawBulletWorld raw;
  btDiscreteDynamicsWorld& bw = raw.world;
  const RawCity city(g.world, bw);
  btCapsuleShape capsule(1.5f, 6);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(-60, 4.5f, -30)));
  btVector3 inertia(0, 0, 0);
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &capsule, inertia));
  body.setAngularFactor(0);
  body.setActivationState(DISABLE_DEACTIVATION);
  bw.addRigidBody(&body);
  int frame = 0;
  for (auto _ : state) {
    body.setLinearVelocity(btVector3(0, body.getLinearVelocity().y(), 9));
    bw.stepSimulation(kStep, 0, kStep);
    if (++frame % kLeg == 0)
      body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-60, 4.5f, -30)));
  }
  state.counters["statics"] = static_cast<double>(city.size());
}

BENCHMARK(BM_GameplayFrameRobotWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameRobotWalkingWith100Shells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFloorBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mc

BENCHMARK_MAIN();

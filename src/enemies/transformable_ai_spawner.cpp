/*
 * Times the creation of enemy robots and points them at the player's body. While CanCount is set,
 * update gathers frame time and calls SpawnAI once the delay is passed; single mode then clears
 * CanCount until the last robot is gone or inactive. LastSpawnedAI decides when that happens and
 * also lets SwitchTarget reach the robot.
 */
#include "enemies/transformable_ai_spawner.h"

#include "enemies/humanoid_ai.h"
#include "enemies/robot_ai.h"
#include "enemies/spawn_window.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(TransformableAISpawner) {
  t.field("Target", &TransformableAISpawner::Target)
      .field("RobotAITemplate", &TransformableAISpawner::RobotAITemplate)
      .field("SpawnPoints", &TransformableAISpawner::SpawnPoints)
      .field("MaxDist", &TransformableAISpawner::MaxDist)
      .field("MinDist", &TransformableAISpawner::MinDist)
      .field("SpawnDelay", &TransformableAISpawner::SpawnDelay)
      .field("SpawnSingle", &TransformableAISpawner::SpawnSingle)
      .field("LastSpawnedAI", &TransformableAISpawner::LastSpawnedAI)
      .field("time", &TransformableAISpawner::time)
      .field("CanCount", &TransformableAISpawner::CanCount)
      .method("SpawnAI", &TransformableAISpawner::SpawnAI);
}

void TransformableAISpawner::start() {
  LastSpawnedAI.reset();
  CanCount = true;
}

void TransformableAISpawner::update() {
  // A SpawnAI that created nothing leaves no active robot here either, so the next update starts
  // the full wait again.
  if (SpawnSingle && (!LastSpawnedAI || !LastSpawnedAI->activeInHierarchy()) && !CanCount) {
    CanCount = true;
    time = 0;
  }
  // The frame that spawns adds no time and the test is strict, so SpawnDelay 0 in repeated mode
  // gives an attempt on every second update at most.
  if (CanCount && time > SpawnDelay) {
    time = 0;
    SpawnAI();
    if (SpawnSingle) CanCount = false;
  } else {
    // Qualified because the member time hides the inherited function.
    time += Component::time().deltaTime;
  }
}

void TransformableAISpawner::SpawnAI() {
  if (!Target) return;
  Object* point = firstPointInWindow(SpawnPoints, Target->transform().position(), MinDist, MaxDist);
  if (!point) return;
  Object* robot =
      world().instantiate(RobotAITemplate, point->transform().position(), Quaternion::identity());
  if (!robot) return;
  LastSpawnedAI = robot;
  if (RobotAI* ai = robot->getComponent<RobotAI>()) ai->Target = Target;
}

void TransformableAISpawner::SwitchTarget(Object* NewTarget) {
  Target = NewTarget;
  // In repeated mode the robots already out are not retargeted here; the next ones take the new
  // Target in SpawnAI.
  if (!SpawnSingle || !LastSpawnedAI) return;
  RobotAI* ai = LastSpawnedAI->getComponent<RobotAI>();
  if (!ai) return;
  ai->Target = NewTarget;
  // The humanoid fights with a Target of its own, so when it is active the robot's alone is not
  // enough.
  if (ai->HumanoidAI && ai->HumanoidAI->activeInHierarchy())
    if (auto* fighter = ai->HumanoidAI->getComponent<HumanoidAI>()) fighter->Target = NewTarget;
}

void TransformableAISpawner::onValidate(LoadContext& ctx, const std::string& path) const {
  validateSpawnerScene(Target, SpawnPoints, ctx, path);
  if (!RobotAITemplate)
    ctx.error(path + ".RobotAITemplate", "expected the enemy robot template");
  else if (!RobotAITemplate.asset->root().getComponent<RobotAI>())
    ctx.error(path + ".RobotAITemplate",
              "expected a template with a RobotAI, found " + RobotAITemplate.asset->name());
}

}  // namespace mc

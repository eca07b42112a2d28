/*
 * Paces the creation of police cars and keeps track of them. update runs the timer and calls
 * SpawnAI, which picks a point and a random template and gives the new car its target and a link
 * back to this spawner. Through that link cars and police men take themselves off the lists, and a
 * removed man lowers count. SwitchTarget passes a new target on to those already spawned.
 */
#include "enemies/police_ai_spawner.h"

#include "enemies/police_car.h"
#include "enemies/police_man_ai.h"
#include "enemies/spawn_window.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(PoliceAISpawner) {
  t.field("Target", &PoliceAISpawner::Target)
      .field("RobotAITemplate", &PoliceAISpawner::RobotAITemplate)
      .field("SpawnPoints", &PoliceAISpawner::SpawnPoints)
      .field("MaxDist", &PoliceAISpawner::MaxDist)
      .field("MinDist", &PoliceAISpawner::MinDist)
      .field("SpawnDelay", &PoliceAISpawner::SpawnDelay)
      .field("SpawnSingle", &PoliceAISpawner::SpawnSingle)
      .field("SpawnCount", &PoliceAISpawner::SpawnCount)
      .field("count", &PoliceAISpawner::count)
      .field("LastSpawnedAI", &PoliceAISpawner::LastSpawnedAI)
      .field("PoliceCarAIs", &PoliceAISpawner::PoliceCarAIs)
      .field("PoliceManAIs", &PoliceAISpawner::PoliceManAIs)
      .field("time", &PoliceAISpawner::time)
      .field("CanCount", &PoliceAISpawner::CanCount)
      .method("SpawnAI", &PoliceAISpawner::SpawnAI);
}

void PoliceAISpawner::start() {
  LastSpawnedAI.reset();
  CanCount = true;
}

void PoliceAISpawner::update() {
  // Single mode arms again once its last car is gone or inactive. Clearing the timer makes the
  // next car wait a full SpawnDelay. A failed attempt with no car left also lands here in the next
  // frame.
  if (SpawnSingle && (!LastSpawnedAI || !LastSpawnedAI->activeInHierarchy()) && !CanCount) {
    CanCount = true;
    time = 0;
  }
  // Tested in both modes: with SpawnCount and count both 0, nothing is spawned.
  if (count >= SpawnCount) {
    CanCount = false;
    // The member time hides the inherited function of that name, hence the qualification.
    time += Component::time().deltaTime;
    return;
  }
  if (CanCount && time > SpawnDelay) {
    time = 0;
    SpawnAI();
    if (SpawnSingle)
      CanCount = false;
    else
      ++count;  // an attempt that found no point counts too
    return;
  }
  time += Component::time().deltaTime;
}

void PoliceAISpawner::SpawnAI() {
  if (!Target || RobotAITemplate.empty()) return;
  Object* point = firstPointInWindow(SpawnPoints, Target->transform().position(), MinDist, MaxDist);
  // Leaving here keeps LastSpawnedAI as it was.
  if (!point) return;
  const int index = world().random().range(0, static_cast<int>(RobotAITemplate.size()));
  Object* car = world().instantiate(RobotAITemplate[index], point->transform().position(),
                                    Quaternion::identity());
  if (!car) return;
  LastSpawnedAI = car;
  if (PoliceCar* ai = car->getComponent<PoliceCar>()) {
    ai->Target = Target;
    // The car needs this link to leave PoliceCarAIs when it parks, and it passes the link to the
    // police man it releases.
    ai->PAIS = this;
    PoliceCarAIs.push_back(ai);
  }
}

void PoliceAISpawner::SwitchTarget(Object* NewTarget) {
  Target = NewTarget;
  // The lists can hold references whose component is gone, so each one is tested before use.
  if (!SpawnSingle) {
    for (const Ref<PoliceCar>& car : PoliceCarAIs)
      if (car) car->Target = NewTarget;
    for (const Ref<PoliceManAI>& man : PoliceManAIs)
      if (man) man->Target = NewTarget;
    return;
  }
  if (!LastSpawnedAI) return;
  // A parked car has dropped its PoliceCar, so there is nothing left to redirect.
  if (PoliceCar* car = LastSpawnedAI->getComponent<PoliceCar>()) car->Target = NewTarget;
}

void PoliceAISpawner::onValidate(LoadContext& ctx, const std::string& path) const {
  validateSpawnerScene(Target, SpawnPoints, ctx, path);
  if (RobotAITemplate.empty())
    ctx.error(path + ".RobotAITemplate", "expected at least one police car template");
  for (size_t i = 0; i < RobotAITemplate.size(); ++i) {
    const TemplateRef& t = RobotAITemplate[i];
    // An empty slot has no asset to inspect and is passed over here.
    if (t && !t.asset->root().getComponent<PoliceCar>())
      ctx.error(path + ".RobotAITemplate[" + std::to_string(i) + "]",
                "expected a template with a PoliceCar, found " + t.asset->name());
  }
}

}  // namespace mc

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "player/chase_spawner.h"

namespace mc {

class LoadContext;
class PoliceCar;
class PoliceManAI;

// Creates police cars at the first spawn point inside a distance window around the player's
// body and keeps the cars still driving and the police men they let out. Single mode keeps
// one car at a time; repeated mode makes an attempt every SpawnDelay until `count` reaches
// SpawnCount.
class PoliceAISpawner : public Component, public ChaseSpawner {
  MC_COMPONENT(PoliceAISpawner)
 public:
  Ref<Object> Target;
  std::vector<TemplateRef> RobotAITemplate;
  std::vector<Ref<Object>> SpawnPoints;
  float MaxDist = 0;
  float MinDist = 0;
  float SpawnDelay = 0;
  bool SpawnSingle = false;
  int32_t SpawnCount = 0;
  // Repeated mode: attempts made minus police men removed; single mode: only lowered.
  int32_t count = 0;

 private:
  Ref<Object> LastSpawnedAI;

 public:
  std::vector<Ref<PoliceCar>> PoliceCarAIs;
  std::vector<Ref<PoliceManAI>> PoliceManAIs;

 private:
  float time = 0;
  bool CanCount = false;

 public:
  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void SpawnAI();
  void SwitchTarget(Object* NewTarget) override;

  Object* lastSpawned() const { return LastSpawnedAI.get(); }
  bool armed() const { return CanCount; }
};

}  // namespace mc

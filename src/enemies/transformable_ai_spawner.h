#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "player/chase_spawner.h"

namespace mc {

class LoadContext;

// Creates enemy robots at the first spawn point inside a distance window around the player's
// body: one at a time in single mode, one every SpawnDelay without limit in repeated mode.
class TransformableAISpawner : public Component, public ChaseSpawner {
  MC_COMPONENT(TransformableAISpawner)
 public:
  Ref<Object> Target;
  TemplateRef RobotAITemplate;
  std::vector<Ref<Object>> SpawnPoints;
  float MaxDist = 0;
  float MinDist = 0;
  float SpawnDelay = 0;
  bool SpawnSingle = false;

 private:
  Ref<Object> LastSpawnedAI;
  float time = 0;
  bool CanCount = false;

 public:
  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void SpawnAI();
  void SwitchTarget(Object* NewTarget) override;

  Object* lastSpawned() const { return LastSpawnedAI.get(); }
};

}  // namespace mc

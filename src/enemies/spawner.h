#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/template_library.h"

namespace mc {

class LoadContext;

// Drops a copy of a template from 20 units above a random point of a square around it every
// `TimeSpawn` seconds, while fewer than `ObjectCount` objects tagged "Enemy" exist.
class Spawner : public Component {
  MC_COMPONENT(Spawner)
 public:
  TemplateRef ObjectSpawn;
  float TimeSpawn = 20;
  float ObjectCount = 0;
  int Radiun = 0;           // half-width of the square spawn area
  float timeSpawnTemp = 0;  // time of the last spawn

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc

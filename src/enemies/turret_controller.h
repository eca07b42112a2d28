#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"

namespace mc {

class LoadContext;

// A rocket turret: while the primary pointer is held it fires a rocket every `delay` seconds,
// from its spawn points in turn.
class TurretController : public Component {
  MC_COMPONENT(TurretController)
 public:
  static constexpr int kSpawnPointCount = 16;

  TemplateRef rocket;
  std::vector<Ref<Object>> rocketSpawn;
  float rocketSpeed = 0;
  float delay = 1;
  float nextFire = 0;   // time since the last rocket
  int rocketIndex = 0;  // next spawn point

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void Shoot();
};

}  // namespace mc

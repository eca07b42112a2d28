#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/vector3.h"

namespace mc {

class Animator;
class LoadContext;
class NavAgent;
class PoliceAISpawner;

// Drives after its target on the navigation mesh; once within reach and at a complete stop it
// opens its doors, lets out one police man at its door point and, the next frame, gives up its
// navigation agent and itself, staying in the scene as a parked car.
class PoliceCar : public Component {
  MC_COMPONENT(PoliceCar)
 public:
  Ref<Object> Target;
  Ref<NavAgent> navAgent;
  Ref<Animator> CarAnim;

 private:
  float distance = 0;

 public:
  float TargetDistance = 0;

 private:
  bool ReachedOnce = false;
  Vector3 PrevPos;
  bool StopThisNonsense = false;

 public:
  TemplateRef PoliceMan;
  Ref<Object> SpawnPoint;
  Ref<PoliceAISpawner> PAIS;

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  bool reached() const { return ReachedOnce; }
  bool released() const { return StopThisNonsense; }

 private:
  void release();
};

}  // namespace mc

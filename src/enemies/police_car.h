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
class NavObstacle;
class PoliceAISpawner;

// Drives after its target on the navigation mesh; once within reach and at a complete stop it
// opens its doors, lets out one police man at its door point and, the next frame, gives up its
// navigation agent and itself, staying in the scene as a parked car that the crowd steers round
// (its `ParkedObstacle`). Near the target it heads for a stop point of its own: a reachable
// mesh point around the target, clear of the other police cars' stop points and parked cars,
// from which its agent's stopping distance still leaves it within reach.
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
  Ref<NavObstacle> ParkedObstacle;  // enabled once the car parks

  void start();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  bool reached() const { return ReachedOnce; }
  bool released() const { return StopThisNonsense; }
  bool hasStopPoint() const { return hasStopPoint_; }
  Vector3 stopPoint() const { return stopPoint_; }

 private:
  void release();
  void park();
  void chooseStopPoint(Vector3 target, Vector3 position);
  bool clearOfOtherCars(Vector3 point) const;

  bool hasStopPoint_ = false;
  Vector3 stopPoint_;
  Vector3 stopAnchor_;  // the target's position the stop point was chosen around
};

}  // namespace mc

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/math/vector3.h"

namespace mc {

class LoadContext;
class TrafficCar;
class TrafficLoop;

// Keeps `carCount` cars driving on its loops around a target (the player), so the streets never
// empty: each frame it drops the cars it no longer owns (destroyed, or hidden by game code,
// which it never shows again), removes those farther than `removeDistance` that the main camera
// cannot see, and, while fewer than `carCount` are driving, puts one new car on a loop: between
// `spawnDistance` and `keepDistance` from the target, `carSpacing` clear of every other car and
// body, and out of the camera's sight (off screen, or behind a building). Wrecks stay until they
// are far and unseen, but do not count as traffic.
class TrafficManager : public Component {
  MC_COMPONENT(TrafficManager)
 public:
  std::vector<TemplateRef> carTemplates;  // chosen at random, each a TrafficCar with a body
  std::vector<Ref<TrafficLoop>> loops;
  Ref<Object> target;
  int carCount = 20;
  float spawnDistance = 40;
  float keepDistance = 140;
  float removeDistance = 170;
  float carSpacing = 12;
  int spawnTries = 8;                 // places looked at per frame while short of cars
  std::vector<Ref<TrafficCar>> cars;  // the cars it keeps, in spawn order

  void awake();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void SetTarget(Object* newTarget) { target = newTarget; }
  // Removes every car it keeps at once, seen or not (scripts that want an empty street set
  // `carCount` to 0 as well).
  void Clear();
  // Cars of its own that still drive (not wrecks).
  int drivingCount() const;
  // Whether the main camera sees a car standing at `position` with `heading`.
  bool inSight(Vector3 position, Vector3 heading) const;

 private:
  void dropGone();
  void removeFar(Vector3 centre);
  bool spawnOne(Vector3 centre);
  bool clearAt(Vector3 point) const;

  // Its own random numbers (from the world's seed and its object), so traffic never shifts
  // what the rest of the game draws from the world's.
  Random random_;
};

}  // namespace mc

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/data_asset.h"
#include "platform/core/ref.h"
#include "platform/kits/zone/ability.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace mc {

class Animator;
class CapsuleCollider;
class Collider;
class LoadContext;
class RigidBody;
class ZonePause;
class ZoneVitals;

// The zone kit's third-person character: a capsule on a dynamic rigid body (rotation frozen)
// that walks and runs relative to the main camera's heading, turns to where it goes, jumps from
// the ground and strikes with the current ability: the hit window (`hitWindowStart` ..
// `hitWindowEnd` seconds into an attack of `attackTime`) hurts every other combatant inside the
// ability's first hit test (range and cone) once, by a roll in its first spawn's damage range.
// Keys: W A S D or the arrows, Left Shift runs, Space jumps, F or the right mouse button strikes;
// on phones the touch kit's "Horizontal"/"Vertical" stick and "Sprint", "Jump", "Attack" buttons.
// The zone framework reads and writes its slots: the targeted object and range to it, the
// third-person and mounted flags, the floor under it and the zone it is in.
class ZonePlayerController : public Component {
  MC_COMPONENT(ZonePlayerController)
 public:
  float walkSpeed = 3;    // m/s
  float runSpeed = 6;     // m/s with Sprint held
  float turnSpeed = 720;  // degrees a second toward the direction of travel
  float jumpSpeed = 5;    // upward m/s at take-off
  float attackTime = 0.6f;
  float hitWindowStart = 0.2f;
  float hitWindowEnd = 0.35f;
  std::vector<DataAsset<AbilityObject>> abilities;  // [currentAbility] is the strike
  int currentAbility = 0;
  LayerMask groundMask = kAllLayers;

  // Slots of the zone framework.
  bool thirdPerson = false;
  bool mounted = false;
  Ref<Object> targetedObject;
  float rangeToTarget = 0;
  Ref<Collider> floor;
  Ref<Component> currentZone;  // a zone of the zone framework; set by code only

  // State, readable by scripts and tests.
  bool grounded = false;
  bool attacking = false;
  int strikes = 0;  // attacks started
  int hits = 0;     // combatants hurt

  // Starts the current ability's attack when none runs and its cost is paid; true if it did.
  bool Attack();
  // Subtracts from the combatant record's health.
  void TakeDamage(float amount);
  // The combatant record found on the first frame (own object or children); null without one.
  ZoneVitals* vitals() const;
  Collider* bodyCollider() const;

  void start();
  void update();
  void fixedUpdate();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  bool paused() const;
  void readInput();
  void strike();
  const ASAbility* ability() const;
  bool probeGround() const;

  Ref<RigidBody> body_;
  Ref<Collider> collider_;
  Ref<Animator> animator_;
  Ref<Component> vitalsOwner_, pauseOwner_;
  ZoneVitals* vitals_ = nullptr;
  const ZonePause* pause_ = nullptr;
  Vector3 move_;  // wanted horizontal velocity, sampled each frame
  bool jumpRequest_ = false;
  float attackClock_ = 0;
  std::vector<Ref<Object>> struck_;  // combatants hurt by this attack
};

}  // namespace mc

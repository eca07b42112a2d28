#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/kits/zone/zone_links.h"
#include "platform/math/vector3.h"
#include "zone/ability_types.h"

namespace mc {
class Animator;
class LoadContext;
class MeshRenderer;
struct Material;
}  // namespace mc

namespace mc::zone {

// A combatant's record: health with its three-stage bar, energy, team, and the impact flag its
// attack animation sets. Others change `health` directly; each frame a change fires "Pain",
// picks the bar image and scrolls the bar, and the first frame at or below 0 health fires
// "Death" and switches the record, its first collider and its bar off for good.
class Stats : public Component, public ZoneVitals {
  MC_COMPONENT(Stats)
 public:
  bool isPlayer = false;
  bool hitCheck = false;
  float maxHealth = 0;
  float health = 100;
  Ref<MeshRenderer> healthBar;
  std::vector<std::string> healthTextures;  // [0] healthy, [1] wounded, [2] critical
  Material* healthMat = nullptr;            // the bar's own material, taken at start
  float maxEnergy = 100;
  float energy = 100;
  std::string teamName;
  std::vector<TeamType> allyTypes;
  std::vector<TeamType> enemieTypes;
  Ref<Stats> nearestEnemy;
  std::vector<Ref<Object>> weaponTrails;
  bool knockedBack = false;
  bool attacking = false;

  float currentHealthShown() const { return currentHealth_; }
  Animator* animator() const { return animator_.get(); }

  float& vitalHealth() override { return health; }
  float& vitalEnergy() override { return energy; }

  void start();
  void update();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void showTexture(size_t stage);
  void scrollBar();

  Ref<Animator> animator_;
  float currentHealth_ = 0;
};

}  // namespace mc::zone

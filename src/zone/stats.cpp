/*
 * Turns changes made directly to a combatant's health into animation triggers and a health bar.
 * There is no damage call: each update compares `health` with `currentHealth_`, the value last
 * handled, and reacts to a difference once. Whatever handles a change must therefore leave the two
 * equal, or the reaction repeats next frame.
 */
#include "zone/stats.h"

#include "platform/animation/animator.h"
#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace mc::zone {

MC_REFLECT(Stats) {
  t.field("isPlayer", &Stats::isPlayer)
      .field("hitCheck", &Stats::hitCheck)
      .field("maxHealth", &Stats::maxHealth)
      .field("health", &Stats::health)
      .field("healthBar", &Stats::healthBar)
      .field("healthTextures", &Stats::healthTextures)
      .field("maxEnergy", &Stats::maxEnergy)
      .field("energy", &Stats::energy)
      .field("teamName", &Stats::teamName)
      .field("allyTypes", &Stats::allyTypes)
      .field("enemieTypes", &Stats::enemieTypes)
      .field("nearestEnemy", &Stats::nearestEnemy)
      .field("weaponTrails", &Stats::weaponTrails)
      .field("knockedBack", &Stats::knockedBack)
      .field("attacking", &Stats::attacking);
}

namespace {

constexpr size_t kStages = 3;

}  // namespace

void Stats::start() {
  animator_ = getComponentInChildren<Animator>();
  // The starting health becomes the maximum, replacing any loaded `maxHealth`.
  maxHealth = health;
  currentHealth_ = health;
  healthMat = healthBar ? &healthBar->material : nullptr;
  hitCheck = false;
}

void Stats::showTexture(size_t stage) {
  if (healthMat && stage < healthTextures.size()) healthMat->mainTexture = healthTextures[stage];
}

void Stats::scrollBar() {
  // Full health gives offset 1 and the offset nears 0.5 as health nears 0: 40 of 100 gives 1 - 0.5
  // x 0.6 = 0.7.
  if (healthMat) healthMat->mainTextureOffset = {1 - 0.5f * (maxHealth - health) / maxHealth, 0};
}

void Stats::update() {
  if (health > maxHealth) {
    // Setting both values makes the comparison below find no change, so overhealing triggers no
    // "Pain".
    health = currentHealth_ = maxHealth;
    showTexture(0);
    scrollBar();
  }
  if (health == currentHealth_) return;
  Animator* anim = animator_.get();
  if (anim) anim->setTrigger("Pain");
  if (health <= 0) {
    // The cast drops the fraction, so the result is 1, 2 or 3; an upper bound of 4 could let a 4
    // through.
    const auto death = static_cast<int>(world().random().range(1.0f, 3.9f));
    if (anim) anim->setInteger("Death", death);
    setEnabled(false);
    if (Collider* c = getComponentInChildren<Collider>()) c->setEnabled(false);
    if (MeshRenderer* bar = healthBar.get()) bar->setEnabled(false);
  } else if (health < 0.35f * maxHealth) {
    showTexture(2);
  } else if (health < 0.65f * maxHealth) {
    showTexture(1);
  } else {
    showTexture(0);
  }
  if (health > 0) scrollBar();
  currentHealth_ = health;
}

void Stats::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!healthBar) ctx.error(path + ".healthBar", "expected the MeshRenderer of the health bar");
  if (healthTextures.size() != kStages)
    ctx.error(path + ".healthTextures",
              "expected 3 texture names (healthy, wounded, critical), found " +
                  std::to_string(healthTextures.size()));
  if (!(health > 0)) ctx.error(path + ".health", "expected a starting health above 0");
}

}  // namespace mc::zone

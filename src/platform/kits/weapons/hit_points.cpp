/*
 * Counts an object's health down from the maximum it is given on waking, and hands over to the
 * virtual death hook once nothing is left.
 */
#include "platform/kits/weapons/hit_points.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(HitPoints) {
  t.field("HP", &HitPoints::HP)
      .field("hp", &HitPoints::hp)
      .method("ApplyDamage", &HitPoints::ApplyDamage)
      .method("Dead", &HitPoints::Dead);
}

void HitPoints::awake() {
  hp = HP;
}

void HitPoints::ApplyDamage(int damage) {
  // With 10 left, a hit of 25 leaves -15 and runs Dead(); further hits stop here.
  if (hp <= 0) return;
  hp -= damage;
  if (hp <= 0) Dead();
}

void HitPoints::Dead() {
  world().destroy(object());
}

void HitPoints::onValidate(LoadContext& ctx, const std::string& path) const {
  if (HP <= 0)
    ctx.error(path + ".HP", "expected at least 1 hit point, found " + std::to_string(HP));
}

}  // namespace mc

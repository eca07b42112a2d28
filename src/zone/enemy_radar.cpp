/*
 * Drives an enemy's radar arrow and dot. Start finds the enemy's Stats and caches both material
 * colours; each update then turns the arrow, cross-fades the two colours and checks the enemy's
 * health. One value, `alpha_`, drives the fade: the arrow takes it and the dot takes its
 * complement.
 */
#include "zone/enemy_radar.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/mesh_renderer.h"
#include "zone/stats.h"

namespace mc::zone {

MC_REFLECT(EnemyRadar) {
  t.field("target", &EnemyRadar::target)
      .field("arrow", &EnemyRadar::arrow)
      .field("minDistance", &EnemyRadar::minDistance)
      .field("property", &EnemyRadar::property)
      .field("stats", &EnemyRadar::stats);
}

namespace {

MeshRenderer* rendererOf(const Ref<Object>& o) {
  const Object* obj = o.get();
  return obj ? obj->getComponent<MeshRenderer>() : nullptr;
}

// The search begins at the dot's parent, so a Stats on the dot itself is not considered.
Stats* statsAbove(const Object& o) {
  const Object* parent = o.parent();
  return parent ? parent->getComponentInParent<Stats>() : nullptr;
}

}  // namespace

void EnemyRadar::start() {
  if (const Object* dot = target.get()) stats = statsAbove(*dot);
  const MeshRenderer* arrowMesh = rendererOf(arrow);
  // An empty `property` afterwards marks fading as off; fade() tests it before touching a
  // material.
  if (!arrowMesh || !arrowMesh->material.hasColor(property)) {
    property.clear();
    return;
  }
  color_ = arrowMesh->material.getColor(property);
  if (const MeshRenderer* dotMesh = rendererOf(target))
    colorDot_ = dotMesh->material.getColor(property);
}

void EnemyRadar::turn(Vector3 to) {
  const Vector3 own = transform().position();
  // Taking the arrow's own height for the target removes the vertical part, so the arrow never
  // tilts.
  const Vector3 d = Vector3(to.x, own.y, to.z) - own;
  // Straight above or below: the arrow keeps its last heading.
  if (d.magnitude() < 1e-5f) return;
  // The arrow's back axis, not its forward axis, ends up pointing at the dot.
  transform().setRotation(Quaternion::fromToRotation(Vector3::back(), d.normalized()));
}

void EnemyRadar::fade(Vector3 to) {
  const float goal = distance(transform().position(), to) < minDistance ? 0.0f : 1.0f;
  // Moves a share of the remaining gap each frame. At 0.02 s the share is 0.4, so near the dot 1
  // becomes 0.6, then 0.36; from 0.05 s up the clamp makes it land on the goal without
  // overshooting.
  alpha_ += (goal - alpha_) * clamp01(20 * time().deltaTime);
  if (property.empty()) return;
  color_.a = clamp01(alpha_);
  colorDot_.a = clamp01(1 - alpha_);
  if (MeshRenderer* mesh = rendererOf(arrow)) mesh->material.setColor(property, color_);
  if (MeshRenderer* mesh = rendererOf(target)) mesh->material.setColor(property, colorDot_);
}

void EnemyRadar::update() {
  Object* dot = target.get();
  if (!dot) return;
  const Vector3 to = dot->transform().position();
  turn(to);
  fade(to);
  // A missing Stats never counts as a death, so the arrow and dot then stay.
  if (const Stats* s = stats.get(); s && s->health <= 0) {
    world().destroy(*dot);
    world().destroy(object());
  }
}

void EnemyRadar::onValidate(LoadContext& ctx, const std::string& path) const {
  const Object* dot = target.get();
  if (!dot)
    ctx.error(path + ".target", "expected the enemy's radar dot (an object)");
  else if (!statsAbove(*dot))
    ctx.error(path + ".target", "expected a Stats above the radar dot (the enemy's record)");
  else if (!dot->getComponent<MeshRenderer>())
    ctx.error(path + ".target", "expected a MeshRenderer on the radar dot");
  if (!arrow)
    ctx.error(path + ".arrow", "expected the arrow mesh (an object)");
  else if (!arrow->getComponent<MeshRenderer>())
    ctx.error(path + ".arrow", "expected a MeshRenderer on the arrow");
}

}  // namespace mc::zone

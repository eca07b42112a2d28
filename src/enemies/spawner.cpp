/*
 * Drops randomly sized copies of a template around its own position, held back by a timer and a
 * head count. Each update returns early or makes one spawn attempt and restarts the wait.
 */
#include "enemies/spawner.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace mc {

MC_REFLECT(Spawner) {
  t.field("ObjectSpawn", &Spawner::ObjectSpawn)
      .field("TimeSpawn", &Spawner::TimeSpawn)
      .field("ObjectCount", &Spawner::ObjectCount)
      .field("Radiun", &Spawner::Radiun)
      .field("timeSpawnTemp", &Spawner::timeSpawnTemp);
}

// The marker mesh shows where the spawner sits in the editor only.
void Spawner::start() {
  if (MeshRenderer* renderer = getComponent<MeshRenderer>()) renderer->setEnabled(false);
}

void Spawner::update() {
  const float now = static_cast<float>(time().time);
  // ObjectCount is a float compared with a whole count: 2.5 lets spawning go on at 0, 1 and 2
  // enemies, and the default 0 allows none.
  if (!ObjectSpawn || !(world().countWithTag("Enemy") < ObjectCount) ||
      now < timeSpawnTemp + TimeSpawn)
    return;
  Random& random = world().random();
  const int rx = random.range(-Radiun, Radiun);
  const int rz = random.range(-Radiun, Radiun);
  const Vector3 at = transform().position() + Vector3(rx, 20, rz);
  Object* copy = world().instantiate(ObjectSpawn, at, Quaternion::identity());
  const float s = static_cast<float>(random.range(5, 20));
  if (copy) copy->transform().setLocalScale({s, s, s});
  // Restarts the wait even when no copy was made: after an attempt at 40 with TimeSpawn 20, the
  // next comes at 60 or later.
  timeSpawnTemp = now;
}

void Spawner::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!ObjectSpawn) ctx.error(path + ".ObjectSpawn", "expected a template to spawn");
  if (TimeSpawn < 0) ctx.error(path + ".TimeSpawn", "expected a time of 0 or more");
  if (Radiun < 0) ctx.error(path + ".Radiun", "expected a half-width of 0 or more");
}

}  // namespace mc

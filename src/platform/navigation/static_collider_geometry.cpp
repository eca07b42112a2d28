// Feeds the static colliders of the scene (no rigid body on the object or above it, not
// triggers) to the navigation mesh build, as boxes around their volumes.
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace mc {

namespace {

// Judged by the objects' own flags: a surface may build while its scene is still waking, before
// the hierarchy flags of later objects are set.
bool activeBySelf(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

void collectStaticColliders(World& world, std::vector<NavBox>& out) {
  for (auto& o : world.objects()) {
    if (o->destroying() || !activeBySelf(*o)) continue;
    for (Collider* c : o->getComponents<Collider>()) {
      if (!c->enabled() || c->isTrigger() || o->getComponentInParent<RigidBody>()) continue;
      const Vector3 scale = o->transform().lossyScale();
      out.push_back({c->worldCenter(), c->halfExtents(scale), c->worldRotation(), o->layer()});
    }
  }
}

[[maybe_unused]] const int kStaticColliders = NavGeometry::addProvider(collectStaticColliders);

}  // namespace

}  // namespace mc

#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace mc {

// Every static box collider of a world's scene (no body, no trigger), as static objects in a raw
// Bullet world: the city the benches' floors step, each object's user index its layer.
class RawCity {
 public:
  RawCity(World& world, btDiscreteDynamicsWorld& raw) : raw_(raw) {
    for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
      if (box->attachedRigidbody() || box->isTrigger()) continue;
      const Vector3 h = box->halfExtents(box->transform().lossyScale());
      const Vector3 c = box->worldCenter();
      const Quaternion r = box->worldRotation();
      auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(c.x, c.y, c.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o->setUserIndex(box->object().layer());  // for floors that filter their queries by layer
      raw_.addCollisionObject(o.get());
      shapes_.push_back(std::move(shape));
      statics_.push_back(std::move(o));
    }
  }
  RawCity(const RawCity&) = delete;
  RawCity& operator=(const RawCity&) = delete;
  ~RawCity() {
    for (auto& o : statics_) raw_.removeCollisionObject(o.get());
  }
  size_t size() const { return statics_.size(); }

 private:
  btDiscreteDynamicsWorld& raw_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
};

}  // namespace mc

#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

// Both sides use the same quaternion and cross-product algebra, so values copy across as they are.
inline btVector3 toBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(Vector3 position, Quaternion rotation) {
  return btTransform(toBt(rotation), toBt(position));
}
inline Vector3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace mc

#pragma once

#include <string_view>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Object;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(owner) {}

  Object& object() const { return object_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r) { localRotation_ = r; }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::euler(e); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

  Vector3 transformPoint(Vector3 p) const;
  Vector3 inverseTransformPoint(Vector3 p) const;
  Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(Vector3 d) const { return inverse(rotation()) * d; }
  Vector3 transformVector(Vector3 v) const;
  Vector3 inverseTransformVector(Vector3 v) const;

  void translate(Vector3 delta) { setPosition(position() + delta); }
  void rotate(Vector3 eulerDegrees);
  void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name or by a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;

 private:
  friend class Object;
  Object& object_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace mc

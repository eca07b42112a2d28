#pragma once

#include <string_view>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mc {

class Object;
class Transform;

// Told when where a transform is in the world may have changed: a setter of its own or of a
// transform above it, a new parent, or a new layer of its object. The call comes from inside the
// change, so an observer only takes note; it must not change transforms or observers. An
// observer watches one transform at a time.
class TransformObserver {
 public:
  virtual void transformChanged(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;

 private:
  friend class Transform;
  TransformObserver* nextObserver_ = nullptr;
  bool watching_ = false;
};

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return object_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r) {
    localRotation_ = r;
    changed();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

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

  // An observer hears of every change from here on; remove it before it or this transform goes.
  void addObserver(TransformObserver& o);
  void removeObserver(TransformObserver& o);

 private:
  friend class Object;
  // Tells the observers here and below; costs a test when nobody watches this part of the tree.
  void changed() {
    if (observedBelow_) notifyTree();
  }
  void notifyTree();
  // For a change of the object itself (its layer), which moves nothing below it.
  void notifySelf();
  void countObservers(int delta);

  Object& object_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformObserver* observers_ = nullptr;
  int observedBelow_ = 0;  // observers on this transform and on every transform under it
};

}  // namespace mc

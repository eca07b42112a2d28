/*
 * Works out world poses on demand by walking up the parent links; no world value is stored, so a
 * moved parent needs no update below it. World setters convert into the parent's space, store the
 * local value and then notify. Reparenting and adding or removing observers keep observedBelow_ in
 * step along the ancestor chain, and notification uses that count to skip subtrees nobody watches.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/object.h"

namespace mc {

// Scale applies first, then rotation, then position. With scale 2, no rotation and position 1 on
// x, a point at x = 3 lands at 7 in the parent, which then maps it the same way.
Vector3 Transform::transformPoint(Vector3 p) const {
  Vector3 local = localPosition_ + localRotation_ * scale(localScale_, p);
  return parent_ ? parent_->transformPoint(local) : local;
}

// Undoes the outermost ancestor first, then position, rotation and scale here. An axis scaled to 0
// cannot be undone and gives 0 instead of a division by zero.
Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  Vector3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
  Vector3 v = inverse(localRotation_) * (inParent - localPosition_);
  auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::transformVector(Vector3 v) const {
  Vector3 local = localRotation_ * scale(localScale_, v);
  return parent_ ? parent_->transformVector(local) : local;
}

Vector3 Transform::inverseTransformVector(Vector3 v) const {
  Vector3 inParent = parent_ ? parent_->inverseTransformVector(v) : v;
  Vector3 r = inverse(localRotation_) * inParent;
  auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  changed();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion r) {
  localRotation_ = parent_ ? inverse(parent_->rotation()) * r : r;
  changed();
}

// One change for both, so observers hear of it once.
void Transform::setPositionAndRotation(Vector3 p, Quaternion r) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localRotation_ = parent_ ? inverse(parent_->rotation()) * r : r;
  changed();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::rotate(Vector3 eulerDegrees) {
  setLocalRotation(localRotation_ * Quaternion::euler(eulerDegrees));
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - position();
  if (dir.sqrMagnitude() > 0) setRotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // A parent from this transform's own subtree is refused: the link would close a loop and the
  // upward walks would never end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  const Vector3 p = position();
  const Quaternion r = rotation();
  const Vector3 s = lossyScale();
  // The subtree's observers leave the old ancestors' counts and join the new ones'; otherwise
  // later changes above would be missed or walked for nothing.
  const int observed = observedBelow_;
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->countObservers(-observed);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->countObservers(observed);
  }
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? inverse(parent_->rotation()) * r : r;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale_ = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
  }
  // Observers hear of it before any enable or disable hook runs.
  changed();
  // World::commit sets the active state of objects not yet committed, and World::retire detaches a
  // root already marked as destroying, so both skip this step.
  Object& o = object();
  if (o.committed_ && !o.destroying_)
    o.refreshActive(!parent_ || parent_->object().activeInHierarchy());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// With "a/b" and two children named a, a first one lacking b does not end the search; the second
// is tried too.
Transform* Transform::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->object().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* t = child->find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::addObserver(TransformObserver& o) {
  assert(!o.watching_ && "a transform observer watches one transform at a time");
  o.watching_ = true;
  o.nextObserver_ = observers_;
  observers_ = &o;
  countObservers(1);
}

// An observer that is not in this list changes nothing, the count included.
void Transform::removeObserver(TransformObserver& o) {
  for (TransformObserver** at = &observers_; *at; at = &(*at)->nextObserver_) {
    if (*at != &o) continue;
    *at = o.nextObserver_;
    o.nextObserver_ = nullptr;
    o.watching_ = false;
    countObservers(-1);
    return;
  }
}

void Transform::countObservers(int delta) {
  if (delta == 0) return;
  for (Transform* t = this; t; t = t->parent_) t->observedBelow_ += delta;
}

// Only subtrees that hold observers are walked.
void Transform::notifyTree() {
  notifySelf();
  for (Transform* child : children_)
    if (child->observedBelow_) child->notifyTree();
}

// The next link is read after the call; an observer that removed itself there would clear it and
// end the walk early.
void Transform::notifySelf() {
  for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->transformChanged(*this);
}

}  // namespace mc

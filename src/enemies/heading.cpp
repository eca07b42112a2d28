#include "enemies/heading.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace mc {

namespace {

// The heading of a direction in [0, 360); for a rotation's forward axis this is its Euler
// heading (heading is applied last, so it alone decides the forward axis's bearing).
float bearing(Vector3 d) {
  const float h = std::atan2(d.x, d.z) * kRad2Deg;
  return h < 0 ? h + 360 : h;
}

}  // namespace

float WrapDiff(float from, float to) {
  float d = to - from;
  d -= std::floor(d / 360) * 360;
  return d > 180 ? d - 360 : d;
}

float headingOf(const Transform& t) {
  return bearing(t.forward());
}

// A turn about the world's vertical axis changes only the heading of the Euler angles.
void turnTowards(Transform& self, Vector3 target, float dt) {
  const Quaternion rotation = self.rotation();
  const float b = bearing(rotation * Vector3::forward());
  const Vector3 to = target - self.position();
  const float a = to.x == 0 && to.z == 0 ? 0 : bearing(to);
  const float t = clamp01(6 * dt);
  self.setRotation(Quaternion::angleAxis(t * WrapDiff(b, a), Vector3::up()) * rotation);
}

}  // namespace mc

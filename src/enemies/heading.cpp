#include "enemies/heading.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace mc {

float WrapDiff(float from, float to) {
  float d = to - from;
  d -= std::floor(d / 360) * 360;
  return d > 180 ? d - 360 : d;
}

void turnTowards(Transform& self, Vector3 target, float dt) {
  const float a = Quaternion::lookRotation(target - self.position()).eulerAngles().y;
  const Vector3 e = self.eulerAngles();
  const float t = clamp01(6 * dt);
  self.setRotation(Quaternion::euler(e.x, e.y + t * WrapDiff(e.y, a), e.z));
}

}  // namespace mc

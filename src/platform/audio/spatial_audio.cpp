/*
 * Turns a sound's place relative to the listener into two ear gains, a distance fade split by an
 * equal-power pan.
 */
#include "platform/audio/spatial_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace mc {

void spatialGains(Vector3 ear, Vector3 right, Vector3 point, float& leftGain, float& rightGain) {
  const Vector3 to = point - ear;
  const float d = to.magnitude();
  float fade = 1;
  if (d >= kAudioMaxDistance)
    fade = 0;
  else if (d > kAudioMinDistance)
    fade = kAudioMinDistance / d *
           (1 - (d - kAudioMinDistance) / (kAudioMaxDistance - kAudioMinDistance));
  const float side = d > 1e-4f ? std::clamp(dot(to / d, right), -1.0f, 1.0f) : 0.0f;
  // Straight ahead, side 0 gives 45 degrees and the plain fade in both ears; fully right gives 90
  // degrees, so left is 0.
  const float angle = (side + 1) * kPi / 4;
  leftGain = std::min(fade * std::cos(angle) * std::sqrt(2.0f), 1.0f);
  rightGain = std::min(fade * std::sin(angle) * std::sqrt(2.0f), 1.0f);
}

}  // namespace mc

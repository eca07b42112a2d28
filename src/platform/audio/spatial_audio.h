#pragma once

#include "platform/math/vector3.h"

namespace mc {

// Loudness by distance: full up to kMinDistance, silent from kMaxDistance.
inline constexpr float kAudioMinDistance = 5;
inline constexpr float kAudioMaxDistance = 150;

// The left and right ear gains (0 to 1) of a sound at `point` for a listener at `ear` whose
// right-hand side points along `right`: faded with distance, panned with equal loudness.
void spatialGains(Vector3 ear, Vector3 right, Vector3 point, float& leftGain, float& rightGain);

}  // namespace mc

#pragma once

#include <cstdint>

namespace mc {

// One bit per object layer (0..31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr int kLayerCount = 32;

// Whether a query sees trigger colliders.
enum class TriggerMode { Ignore, Include };

// How addForce and addTorque read their value.
enum class ForceMode {
  Force,           // newtons, over the next step, mass-dependent
  Impulse,         // newton-seconds, at once, mass-dependent
  Acceleration,    // m/s², over the next step, ignores mass
  VelocityChange,  // m/s, at once, ignores mass
};

}  // namespace mc

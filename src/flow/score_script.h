#pragma once

#include <cstdint>

#include "flow/counter_label.h"

namespace mc {

// Owns the process-wide count of traffic cars still to destroy and shows it on its own label.
// The label is refreshed once, a second after its first frame.
class ScoreScript : public CounterLabel {
  MC_COMPONENT(ScoreScript)
 public:
  // Kills still missing; 0 or below: target met. Kept across scene loads.
  static int32_t DeadTrafficCarCount;

  ScoreScript() : CounterLabel(DeadTrafficCarCount, "Cars Destroyed") {}
  void start();

  void civiliancar() { refresh(); }
};

}  // namespace mc

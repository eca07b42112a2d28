#pragma once

#include <cstdint>

#include "flow/counter_label.h"

namespace mc {

// Owns the process-wide count of enemy robots still to destroy and shows it on its own label.
// The label is refreshed every second, from a second after its first frame.
class RobotDestroy : public CounterLabel {
  MC_COMPONENT(RobotDestroy)
 public:
  // Kills still missing; 0 or below: target met. Kept across scene loads.
  static int32_t robotscore;

  RobotDestroy() : CounterLabel(robotscore, "Robots Destroyed") {}
  void start();

  void robotfunc() { refresh(); }
};

}  // namespace mc

#pragma once

#include <cstdint>

#include "flow/counter_label.h"

namespace mc {

// Owns the process-wide count of police men still to kill and shows it on its own label.
// The label is refreshed every second, from a second after its first frame.
class PoliceDestroy : public CounterLabel {
  MC_COMPONENT(PoliceDestroy)
 public:
  // Kills still missing; 0 or below: target met. Kept across scene loads.
  static int32_t policescore;

  PoliceDestroy() : CounterLabel(policescore, "Police Killed") {}
  void start();

  void policefunc() { refresh(); }
};

}  // namespace mc

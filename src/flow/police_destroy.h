#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Label;
class LoadContext;

// Owns the process-wide count of police men still to kill and shows it on its own label.
// The label is refreshed every second, from a second after its first frame.
class PoliceDestroy : public Component {
  MC_COMPONENT(PoliceDestroy)
 public:
  // Kills still missing; 0 or below: target met. Kept across scene loads.
  static int32_t policescore;

  void awake();
  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void policefunc();

 private:
  Ref<Label> label_;
};

}  // namespace mc

#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Label;
class LoadContext;

// The survival countdown and its label. Every frame schedules one run of timefunc a second of
// scaled time ahead, so the count starts a second after the first frame.
class Timer : public Component {
  MC_COMPONENT(Timer)
 public:
  Ref<Label> playtimer;
  float currenttime = 0;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void timefunc();

  // "Survive For: MM:SS" with fields truncated toward zero and at least two digits each.
  static std::string label(float seconds);
};

}  // namespace mc

#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Object;

// Fades its label, picture and background away once they have been read: they show at full
// strength for `delay` seconds of scaled time (time a paused world stands still does not count),
// then fade out over `duration` seconds. While `showWhile` is active they show at full strength
// again, so a panel can bring them back (the objective over the pause card).
class FadeOut : public Component {
  MC_COMPONENT(FadeOut)
 public:
  float delay = 4;
  float duration = 1;
  Ref<Object> showWhile;

  void awake();
  void update();

  // Seconds of scaled time counted so far.
  float elapsed() const { return elapsed_; }
  // The strength the fade applies now, 1 (as authored) down to 0.
  float strength() const;

 private:
  void apply(float strength);

  float elapsed_ = 0;
  // The authored alphas, scaled by the strength.
  float labelAlpha_ = 1, imageAlpha_ = 1, backgroundAlpha_ = 0;
};

}  // namespace mc

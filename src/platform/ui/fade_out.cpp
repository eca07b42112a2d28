/*
 * Reads the alphas of the object's label, image and background once at awake, then on each update
 * writes them back multiplied by the current strength. Each write starts from the stored alpha and
 * not from the current one, so the fade does not compound from frame to frame.
 */
#include "platform/ui/fade_out.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"

namespace mc {

MC_REFLECT(FadeOut) {
  t.field("delay", &FadeOut::delay)
      .field("duration", &FadeOut::duration)
      .field("showWhile", &FadeOut::showWhile);
}

void FadeOut::awake() {
  if (const Label* l = object().getComponent<Label>()) labelAlpha_ = l->color.a;
  if (const Image* i = object().getComponent<Image>()) imageAlpha_ = i->color.a;
  if (const RectLayout* r = object().getComponent<RectLayout>()) backgroundAlpha_ = r->background.a;
}

float FadeOut::strength() const {
  // The clock keeps running while the panel is up, so hiding it late returns straight to the faded
  // state.
  if (const Object* panel = showWhile.get(); panel && panel->activeInHierarchy()) return 1;
  if (elapsed_ <= delay) return 1;
  if (duration <= 0) return 0;
  // With delay 4 and duration 1, an elapsed time of 4.25 gives 1 - 0.25 / 1 = 0.75.
  return std::clamp(1 - (elapsed_ - delay) / duration, 0.0f, 1.0f);
}

void FadeOut::update() {
  elapsed_ += world().time().deltaTime;
  apply(strength());
}

void FadeOut::apply(float s) {
  if (Label* l = object().getComponent<Label>()) l->color.a = labelAlpha_ * s;
  if (Image* i = object().getComponent<Image>()) i->color.a = imageAlpha_ * s;
  if (RectLayout* r = object().getComponent<RectLayout>()) r->background.a = backgroundAlpha_ * s;
}

}  // namespace mc

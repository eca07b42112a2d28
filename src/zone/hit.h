#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {
class LoadContext;
class TextMesh;
}  // namespace mc

namespace mc::zone {

// A floating damage number on the fixed-step clock: it grows to `maxSize`, rises at `speed`,
// fades after `fadeTime` (alpha (fadeTime - (age - fadeTime)) / fadeSpeed, unclamped), faces
// the main camera, and is removed once older than `lifespan`. Two text layers show `text`.
class Hit : public Component {
  MC_COMPONENT(Hit)
 public:
  Ref<TextMesh> yellow;
  Ref<TextMesh> black;
  float lifespan = 2;
  float fadeTime = 1;
  float fadeSpeed = 1;
  float maxSize = 1;
  float speed = 1;
  std::string text;

  float currentTime() const { return currentTime_; }

  void awake();
  void update();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  double startTime_ = 0;
  float currentTime_ = 0;
};

}  // namespace mc::zone

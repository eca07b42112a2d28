#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"

namespace mc {

class Image;

enum class EffectRotations : int32_t { Effect = 0, Self = 1 };

// Hit points of a hurtable object. When they are used up the death routine hands the death to
// the owner (enemy robot, player robot, dragon, police man) or, for an object with a death
// effect, removes it as a wreck, and lowers the mission counters.
class DamageReceiver : public Component {
  MC_COMPONENT(DamageReceiver)
 public:
  int32_t HP = 100;
  int32_t hp = 0;
  Ref<Image> HealthBar;
  std::vector<AudioClip> HitSound;
  TemplateRef Effect;
  EffectRotations UseRotationOf = EffectRotations::Effect;
  bool CanDestroy = false;
  bool isdead = false;

  void start();
  void onEnable();

  void ApplyDamage(int damage);
  void Dead();

 private:
  void showHealth();
  void removeWreck();

  bool removed_ = false;  // the removal branch has run for this life
};

}  // namespace mc

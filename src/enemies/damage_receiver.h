#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_library.h"
#include "platform/kits/weapons/hit_points.h"

namespace mc {

class Image;

enum class EffectRotations : int32_t { Effect = 0, Self = 1 };

// The game's hit points (the weapon kit's, so its projectiles and explosions hurt it). When they
// are used up the death routine hands the death to the owner (enemy robot, player robot, dragon,
// police man) or, for an object with a death effect, removes it as a wreck, and lowers the
// mission counters.
class DamageReceiver : public HitPoints {
  MC_COMPONENT(DamageReceiver)
 public:
  Ref<Image> HealthBar;
  std::vector<AudioClip> HitSound;
  TemplateRef Effect;
  EffectRotations UseRotationOf = EffectRotations::Effect;
  bool CanDestroy = false;
  bool isdead = false;

  void start();
  void onEnable();

  void ApplyDamage(int damage) override;
  void Dead() override;

 private:
  void showHealth();
  void removeWreck();

  bool removed_ = false;  // the removal branch has run for this life
};

}  // namespace mc

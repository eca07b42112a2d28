#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class AudioSource;
class Light;
class LoadContext;

// Muzzle effects of a hand-held gun: while the primary pointer is held it fires every `delay`
// seconds, showing the muzzle effect and light for `effectsDisplayTime` × `delay` per shot.
class GunController : public Component {
  MC_COMPONENT(GunController)
 public:
  Ref<AudioSource> audio;
  AudioClip shoot;
  Ref<Object> FireParticle;
  Ref<Light> fireLight;
  float delay = 0;
  float fireTime = 0;  // time since the last shot
  float effectsDisplayTime = 0.2f;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void Shoot();
  void Enabled();
};

}  // namespace mc

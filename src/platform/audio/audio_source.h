/*
 * Declares the component through which game code asks for sounds, with its settings public and its
 * playing flag private.
 */
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace mc {

class World;

// Plays clips from its object; one-shots overlap the current clip.
class AudioSource : public Component {
  MC_COMPONENT(AudioSource)
 public:
  AudioClip clip;
  // Copied into the event when a sound starts; mute, in contrast, is read by the SDL backend at
  // every update.
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void awake();
  void onDisable();
  void play();
  void stop();
  void playOneShot(const AudioClip& shot, float volumeScale = 1);
  bool isPlaying() const;
  static void playClipAtPoint(World& world, const AudioClip& shot, Vector3 point, float volume = 1);

 private:
  bool playing_ = false;
};

}  // namespace mc

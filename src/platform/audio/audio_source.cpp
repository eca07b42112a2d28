/*
 * Turns calls on a source into events recorded by the world's AudioSystem; nothing is mixed here.
 * The playing_ flag is set by play and cleared by stop and onDisable, and a mixing backend can
 * poll it through isPlaying.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc {

MC_REFLECT(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop);
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  // No Stop event is recorded here: the SDL backend finds isPlaying false at its next update and
  // ends the voice.
  playing_ = false;
}

void AudioSource::play() {
  if (!clip) return;
  playing_ = true;
  AudioSystem::of(world()).record(
      {AudioEvent::Kind::Play, clip.name, name(), volume, transform().position(), 0, this});
}

void AudioSource::stop() {
  // Repeated calls record a single Stop.
  if (!playing_) return;
  playing_ = false;
  AudioSystem::of(world()).record(
      {AudioEvent::Kind::Stop, clip.name, name(), volume, transform().position(), 0, this});
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
  // One-shots leave playing_ alone, so isPlaying does not report them.
  if (!shot || !isActiveAndEnabled()) return;
  AudioSystem::of(world()).record({AudioEvent::Kind::PlayOneShot, shot.name, name(),
                                   volume * volumeScale, transform().position(), 0, this});
}

bool AudioSource::isPlaying() const {
  return playing_ && isActiveAndEnabled();
}

void AudioSource::playClipAtPoint(World& world, const AudioClip& shot, Vector3 point,
                                  float volume) {
  // The event carries no emitter, so the sound stays at its point and depends on no object.
  if (!shot) return;
  AudioSystem::of(world).record(
      {AudioEvent::Kind::PlayAtPoint, shot.name, "", volume, point, 0, {}});
}

}  // namespace mc

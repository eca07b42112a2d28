#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/math/vector3.h"

namespace mc {

class Log;

// Our own small mixer on SDL's audio device: clips are WAV files under assets/sounds, decoded
// once to mono floats; every playing sound is a voice with a gain per ear. Sounds played at a
// point and the sources' sounds fade with distance from the listener (the main camera) and pan
// by where they are left or right of it.
class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 22050;

  // Null (and `error`) when there is no audio device.
  static std::unique_ptr<SdlAudioBackend> open(std::string soundsDir, Log& log, std::string& error);
  ~SdlAudioBackend() override;

  void handle(const AudioEvent& event) override;
  void update(World& world) override;

  // Voices playing now (for tests).
  int voices() const;

 private:
  struct Clip {
    std::vector<float> samples;
  };
  struct Voice {
    std::shared_ptr<const Clip> clip;
    double position = 0;
    float volume = 1;
    float left = 1, right = 1;  // spatial gains, set on the main thread
    bool loop = false;
    bool spatial = false;
    bool music = false;
    Vector3 point;
    Ref<AudioSource> emitter;
    bool oneShot = false;
    bool done = false;
  };

  SdlAudioBackend(std::string soundsDir, Log& log) : dir_(std::move(soundsDir)), log_(log) {}
  std::shared_ptr<const Clip> clip(const std::string& name);
  static void callback(void* self, Uint8* stream, int bytes);
  void mix(float* out, int frames);

  std::string dir_;
  Log& log_;
  SDL_AudioDeviceID device_ = 0;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
  std::vector<Voice> voices_;  // guarded by the device lock
  float master_ = 1, music_ = 1, effects_ = 1;
};

}  // namespace mc

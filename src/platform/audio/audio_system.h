#pragma once

#include <string>
#include <vector>

#include <memory>

#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/math/vector3.h"

namespace mc {

class World;
class AudioSource;

// What the audio backend was asked to do; the null backend only records it.
struct AudioEvent {
  enum class Kind { Play, Stop, PlayOneShot, PlayAtPoint };
  Kind kind;
  std::string clip;
  std::string source;  // object name, empty for clips played at a point
  float volume = 1;
  Vector3 point;
  double time = 0;           // unscaled time of the request
  Ref<AudioSource> emitter;  // the source that played it, while it lives
};

// Where sounds go besides the record: a device that mixes them (the desktop). Headless runs have
// none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void handle(const AudioEvent& event) = 0;
  // Once a frame: follows the listener (the main camera) and the playing sources.
  virtual void update(World& world) = 0;
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  static AudioSystem& of(World& world);

  void record(AudioEvent event);
  void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  AudioBackend* backend() const { return backend_.get(); }
  void endFrame() override;

  // Loudness of everything, of music (clips named "music..." and looping ambience) and of the
  // other effects, 0 to 1; a mixing backend applies them.
  float masterVolume = 1, musicVolume = 1, effectsVolume = 1;
  const std::vector<AudioEvent>& events() const { return events_; }
  int count(AudioEvent::Kind kind, const std::string& clip) const;

 private:
  World& world_;
  std::vector<AudioEvent> events_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace mc

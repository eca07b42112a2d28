#pragma once

#include <string>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/vector3.h"

namespace mc {

class World;

// What the audio backend was asked to do; the null backend only records it.
struct AudioEvent {
  enum class Kind { Play, Stop, PlayOneShot, PlayAtPoint };
  Kind kind;
  std::string clip;
  std::string source;  // object name, empty for clips played at a point
  float volume = 1;
  Vector3 point;
  double time = 0;  // unscaled time of the request
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}
  static AudioSystem& of(World& world);

  void record(AudioEvent event);
  const std::vector<AudioEvent>& events() const { return events_; }
  int count(AudioEvent::Kind kind, const std::string& clip) const;

 private:
  World& world_;
  std::vector<AudioEvent> events_;
};

}  // namespace mc

/*
 * Stamps each sound request with the unscaled time, passes it to the backend if one is set, and
 * keeps it for later queries.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/core/world.h"

namespace mc {

AudioSystem& AudioSystem::of(World& world) {
  return world.system<AudioSystem>();
}

void AudioSystem::record(AudioEvent event) {
  event.time = world_.time().unscaledTime;
  // The backend goes first, because the push below moves the event's strings away.
  if (backend_) backend_->handle(event);
  events_.push_back(std::move(event));
}

void AudioSystem::endFrame() {
  if (backend_) backend_->update(world_);
}

int AudioSystem::count(AudioEvent::Kind kind, const std::string& clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == kind && e.clip == clip;
  }));
}

}  // namespace mc

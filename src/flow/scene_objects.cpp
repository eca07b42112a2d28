/*
 * Looks the main camera up by tag on each call and stops or plays its audio; without a camera or
 * source, nothing happens.
 */
#include "flow/scene_objects.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace mc {

namespace {

AudioSource* mainCameraAudio(World& world) {
  Object* camera = world.findWithTag("MainCamera");
  return camera ? camera->getComponent<AudioSource>() : nullptr;
}

}  // namespace

void stopMainCameraAudio(World& world) {
  if (AudioSource* source = mainCameraAudio(world)) source->stop();
}

void playMainCameraAudio(World& world) {
  if (AudioSource* source = mainCameraAudio(world)) source->play();
}

}  // namespace mc

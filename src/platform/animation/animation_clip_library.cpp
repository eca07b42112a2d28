/*
 * Hands out animation clips by name, asking the cache first and parsing the clip's JSON only when
 * the cache has no answer; failures are handed to the cache as well.
 */
#include "platform/animation/animation_clip_library.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animation_clip_reader.h"
#include "platform/core/world.h"

namespace mc {

AnimationClipLibrary::~AnimationClipLibrary() = default;

AnimationClipLibrary& AnimationClipLibrary::of(World& world) {
  return world.system<AnimationClipLibrary>();
}

const AnimationClip* AnimationClipLibrary::get(const std::string& name, LoadContext* errors) {
  bool known = false;
  // A known name without a kept clip returns null here, so its file is not read again.
  if (const AnimationClip* kept = cache_.find(name, errors, known); kept || known) return kept;
  nlohmann::json j;
  std::string file;
  if (!cache_.readFile(name, j, file, errors)) return nullptr;
  AnimationClipReader reader(world_, file);
  std::unique_ptr<AnimationClip> clip = reader.read(j, name);
  if (!clip) return cache_.fail(name, reader.errors(), errors), nullptr;
  return cache_.keep(name, std::move(clip));
}

}  // namespace mc

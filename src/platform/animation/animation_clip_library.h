#pragma once

#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/core/asset_cache.h"
#include "platform/core/world_system.h"

namespace mc {

class World;
class LoadContext;

// Loads assets/animations/NAME.json on first use and keeps it for the life of the world.
class AnimationClipLibrary : public WorldSystem {
 public:
  explicit AnimationClipLibrary(World& world)
      : world_(world), cache_(world, "animations", "an animation clip name") {}
  ~AnimationClipLibrary() override;
  static AnimationClipLibrary& of(World& world);

  // Null (with the errors reported into `errors`, or logged) when missing or malformed.
  const AnimationClip* get(const std::string& name, LoadContext* errors = nullptr);

 private:
  World& world_;
  AssetCache<AnimationClip> cache_;
};

}  // namespace mc

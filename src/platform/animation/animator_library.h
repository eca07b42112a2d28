#pragma once

#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/core/asset_cache.h"
#include "platform/core/field_codec.h"
#include "platform/core/world_system.h"

namespace mc {

class World;
class LoadContext;

// Loads assets/animators/NAME.json on first use and keeps it for the life of the world.
// Reached as AnimatorLibrary::of(world).
class AnimatorLibrary : public WorldSystem {
 public:
  explicit AnimatorLibrary(World& world)
      : world_(world), cache_(world, "animators", "an animator controller name") {}
  ~AnimatorLibrary() override;
  static AnimatorLibrary& of(World& world);

  // Null (with the errors reported into `errors`, or logged) when missing or malformed.
  const AnimatorController* get(const std::string& name, LoadContext* errors = nullptr);

 private:
  World& world_;
  AssetCache<AnimatorController> cache_;
};

// The controller field of an animator, written in data as the controller's file name.
struct AnimatorControllerRef {
  const AnimatorController* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const AnimatorControllerRef&) const = default;
};

template <>
struct FieldCodec<AnimatorControllerRef> : PlainCodec<AnimatorControllerRef> {
  static void load(const nlohmann::json& j, AnimatorControllerRef& out, LoadContext& ctx,
                   const std::string& path);
  static std::string format(const AnimatorControllerRef& v);
  static bool parse(const std::string& text, AnimatorControllerRef& out, World& world);
};

}  // namespace mc

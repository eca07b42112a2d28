#include "platform/animation/animator_library.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller_reader.h"
#include "platform/core/asset_file.h"
#include "platform/core/world.h"

namespace mc {

AnimatorLibrary::~AnimatorLibrary() = default;

AnimatorLibrary& AnimatorLibrary::of(World& world) {
  return world.system<AnimatorLibrary>();
}

const AnimatorController* AnimatorLibrary::get(const std::string& name, LoadContext* errors) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
  if (auto it = failed_.find(name); it != failed_.end()) {
    reportAssetErrors(world_, errors, it->second);
    return nullptr;
  }
  std::vector<std::string> problems;
  nlohmann::json j;
  std::string file;
  readAssetFile(world_, "animators", name, "an animator controller name", j, file, problems);
  std::unique_ptr<AnimatorController> controller;
  if (problems.empty()) {
    AnimatorControllerReader reader(world_, file);
    controller = reader.read(j, name);
    if (!controller) problems = reader.errors();
  }
  if (!controller) {
    failed_[name] = problems;
    reportAssetErrors(world_, errors, problems);
    return nullptr;
  }
  return (loaded_[name] = std::move(controller)).get();
}

void FieldCodec<AnimatorControllerRef>::load(const nlohmann::json& j, AnimatorControllerRef& out,
                                             LoadContext& ctx, const std::string& path) {
  if (j.is_null()) return void(out = {});
  if (!j.is_string())
    return ctx.error(path, "expected an animator controller name, found " + codec::describe(j));
  out.asset = AnimatorLibrary::of(ctx.world()).get(j.get<std::string>(), &ctx);
  if (!out.asset)
    ctx.error(path, "expected a loadable animator controller, found " + codec::describe(j));
}

std::string FieldCodec<AnimatorControllerRef>::format(const AnimatorControllerRef& v) {
  return v ? v.asset->name : "null";
}

bool FieldCodec<AnimatorControllerRef>::parse(const std::string& text, AnimatorControllerRef& out,
                                              World& world) {
  if (text == "null") return out = {}, true;
  out.asset = AnimatorLibrary::of(world).get(text);
  return out.asset != nullptr;
}

}  // namespace mc

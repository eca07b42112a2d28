/*
 * Hands out animator controllers by name, reading and checking the JSON the first time and
 * answering from the cache later, and lets data fields refer to a controller by that name. The
 * field codec goes through the same library, so fields naming one controller share one object,
 * which the library owns.
 */
#include "platform/animation/animator_library.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller_reader.h"
#include "platform/core/world.h"

namespace mc {

AnimatorLibrary::~AnimatorLibrary() = default;

AnimatorLibrary& AnimatorLibrary::of(World& world) {
  return world.system<AnimatorLibrary>();
}

const AnimatorController* AnimatorLibrary::get(const std::string& name, LoadContext* errors) {
  bool known = false;
  // A name that is known but has no controller ends here with null, so the file is not read again.
  if (const AnimatorController* kept = cache_.find(name, errors, known); kept || known) return kept;
  nlohmann::json j;
  std::string file;
  if (!cache_.readFile(name, j, file, errors)) return nullptr;
  AnimatorControllerReader reader(world_, file);
  std::unique_ptr<AnimatorController> controller = reader.read(j, name);
  if (!controller) return cache_.fail(name, reader.errors(), errors), nullptr;
  return cache_.keep(name, std::move(controller));
}

void FieldCodec<AnimatorControllerRef>::load(const nlohmann::json& j, AnimatorControllerRef& out,
                                             LoadContext& ctx, const std::string& path) {
  if (j.is_null()) return void(out = {});
  if (!j.is_string())
    return ctx.error(path, "expected an animator controller name, found " + codec::describe(j));
  out.asset = AnimatorLibrary::of(ctx.world()).get(j.get<std::string>(), &ctx);
  // Adds the path of the field that asked, next to whatever get reported about the file itself.
  if (!out.asset)
    ctx.error(path, "expected a loadable animator controller, found " + codec::describe(j));
}

std::string FieldCodec<AnimatorControllerRef>::format(const AnimatorControllerRef& v) {
  return v ? v.asset->name : "null";
}

// Accepts what format writes, including "null" for an empty reference. On an unknown name `out` is
// left empty.
bool FieldCodec<AnimatorControllerRef>::parse(const std::string& text, AnimatorControllerRef& out,
                                              World& world) {
  if (text == "null") return out = {}, true;
  out.asset = AnimatorLibrary::of(world).get(text);
  return out.asset != nullptr;
}

}  // namespace mc

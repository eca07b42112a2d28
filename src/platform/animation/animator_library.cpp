#include "platform/animation/animator_library.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller_reader.h"
#include "platform/core/object_reader.h"
#include "platform/core/world.h"

namespace mc {

namespace {

// Controller names become file names: letters, digits, '_', '-', '.' and ' ' only, no "..".
bool safeName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char ch : name)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' ||
          ch == ' '))
      return false;
  return true;
}

}  // namespace

AnimatorLibrary::~AnimatorLibrary() = default;

AnimatorLibrary& AnimatorLibrary::of(World& world) {
  return world.system<AnimatorLibrary>();
}

const AnimatorController* AnimatorLibrary::get(const std::string& name, LoadContext* errors) {
  auto report = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (errors)
        errors->error("", line);
      else
        world_.log().error(line);
    }
  };
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
  if (auto it = failed_.find(name); it != failed_.end()) {
    report(it->second);
    return nullptr;
  }
  const std::string file = world_.settings().assetsDir + "/animators/" + name + ".json";
  std::vector<std::string> problems;
  nlohmann::json j;
  std::string readError;
  if (!safeName(name))
    problems.push_back(file + ": (file): expected an animator controller name");
  else if (!readJsonFile(file, j, readError))
    problems.push_back(readError);
  std::unique_ptr<AnimatorController> controller;
  if (problems.empty()) {
    AnimatorControllerReader reader(world_, file);
    controller = reader.read(j, name);
    if (!controller) problems = reader.errors();
  }
  if (!controller) {
    failed_[name] = problems;
    report(problems);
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
